#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

namespace corvanta {

// The web address a link run is exported with, or empty when it is written
// as plain text: only http, https, mailto and file addresses (scheme in any
// case) become links in an exported file, as only those are opened in the
// program. Characters a reader could take for the end of the address or of
// its field (space, control characters, quotes, backslash, braces, < >) and
// everything beyond ASCII are percent-encoded (as UTF-8), as a browser sends
// them, so the address can stand in any attribute or field code as it is.
QString exportedLinkAddress(QStringView address);

// A note link's target as exported, for a later export of many notes to turn
// into a link between pages: the identity without braces.
QString exportedNoteIdentity(const QUuid &identity);

// A code block's language as one word, for an HTML class ("language-NAME")
// and a Markdown fence alike: letters, digits and + # . _ - kept, anything
// else (spaces among it) a '-'.
QString exportedCodeLanguage(const QString &language);

} // namespace corvanta
