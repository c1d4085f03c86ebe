#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace corvanta {

// One line of the help's contents: a page, or a heading over the pages that
// follow it (no file). `topics` are the other names the page answers to.
struct HelpPage {
    QString file; // under qrc:/help/, e.g. "settings.html"
    QString title;
    int level = 0; // 0 top level, 1 under the heading above it
    QStringList topics;
};

// The pages in the order of the contents.
const QList<HelpPage> &helpPages();

// The page that lists every other page; a topic without a page shows it.
inline constexpr char HelpContentsPage[] = "contents.html";

// The page a topic name opens, or an empty string when there is none. A
// name may be a bare topic ("Welcome.htm"), a topic with backslashes
// ("Using Corvanta\Settings.htm"), a full help address ("<help file>::/
// Application Dialog Messages/Deleting note.htm") or a page's own file name;
// case, the side of the slashes and an "#anchor" do not matter.
QString helpPageForTopic(const QString &topic);

// Where a page's HTML is, as the help window loads it.
QUrl helpPageUrl(const QString &file);

// The page's HTML text, read from the program's resources; empty when there
// is no such page.
QString helpPageHtml(const QString &file);

} // namespace corvanta
