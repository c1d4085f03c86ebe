#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace corvanta {

// Code pasted as HTML (a web page's <pre>, often with <code
// class="language-x"> inside): Qt's reader makes each line of a <pre> a
// paragraph in a monospace font and forgets where one <pre> ends and the
// next begins and what language it is in. Before it reads the HTML, each
// <pre> is marked on its first line (a block user state Qt keeps) and its
// language noted; after, the lines of each marked <pre> become one code
// block, their spaces and tabs as they were.
QString markPreformatted(const QString &html, QStringList &languages);
void makePreformattedCode(QTextDocument &document, const QStringList &languages);

} // namespace corvanta
