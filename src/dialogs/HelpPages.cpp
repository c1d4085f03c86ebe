/*
 * Holds the table of help pages and turns a topic name into a page's file name, address or text. A
 * topic passed to helpPageForTopic is normalised and compared with each page's file name and topic
 * names, normalised the same way; the file name found is what helpPageUrl and helpPageHtml expect.
 * Those two join it to the same resource folder, one as a qrc address and the other as a path to
 * read. An empty string means no page was found or there is no text to show.
 */
#include "dialogs/HelpPages.h"

#include <QFile>
#include <QCoreApplication>

namespace corvanta {
namespace {

// The topic names above the help's own file names are the ones the commands
// and the questions pass (see widgets/HelpTopics.h), written here with
// forward slashes and without the "::/" of a full address.
QList<HelpPage> makePages()
{
    // An entry with an empty file name is a heading without a page, and helpPageForTopic passes
    // over it. A new page needs a resource of the same name under /help/, or helpPageHtml returns
    // nothing for it. Topic names must differ between pages, since the first match in this order
    // wins.
    return {
        {QStringLiteral("contents.html"), QCoreApplication::translate("HelpPages", "Contents"), 0, {}},
        {QStringLiteral("welcome.html"),
         QCoreApplication::translate("HelpPages", "Welcome to Corvanta"),
         0,
         {QStringLiteral("Welcome.htm")}},
        {QStringLiteral("getting-started.html"),
         QCoreApplication::translate("HelpPages", "Getting started"),
         0,
         {QStringLiteral("Using Corvanta/Getting Started.htm")}},
        {QString(), QCoreApplication::translate("HelpPages", "Using Corvanta"), 0, {}},
        {QStringLiteral("notebooks-and-notes.html"),
         QCoreApplication::translate("HelpPages", "Notebooks and note pages"),
         1,
         {}},
        {QStringLiteral("writing.html"),
         QCoreApplication::translate("HelpPages", "Writing and formatting notes"),
         1,
         {}},
        {QStringLiteral("searching.html"),
         QCoreApplication::translate("HelpPages", "Searching your notes"),
         1,
         {QStringLiteral("Using Corvanta/Searching your notes.htm")}},
        {QStringLiteral("export-print.html"),
         QCoreApplication::translate("HelpPages", "Exporting and printing a note"),
         1,
         {}},
        {QStringLiteral("notes-file.html"),
         QCoreApplication::translate("HelpPages", "The notes file, its .bak copy and its text version"),
         1,
         {}},
        {QStringLiteral("settings.html"),
         QCoreApplication::translate("HelpPages", "Settings"),
         1,
         {QStringLiteral("Using Corvanta/Settings.htm")}},
        {QStringLiteral("views.html"),
         QCoreApplication::translate("HelpPages", "Views, window and notification area"),
         1,
         {}},
        {QStringLiteral("starting.html"),
         QCoreApplication::translate("HelpPages", "Starting Corvanta, and corvanta-cli"),
         1,
         {}},
        {QString(), QCoreApplication::translate("HelpPages", "Menus, toolbars and keys"), 0, {}},
        {QStringLiteral("menu-file.html"), QCoreApplication::translate("HelpPages", "The File menu"), 1, {}},
        {QStringLiteral("menu-edit.html"), QCoreApplication::translate("HelpPages", "The Edit menu"), 1, {}},
        {QStringLiteral("menu-format.html"), QCoreApplication::translate("HelpPages", "The Format menu"), 1, {}},
        {QStringLiteral("menu-view-help.html"),
         QCoreApplication::translate("HelpPages", "The View and Help menus"),
         1,
         {}},
        {QStringLiteral("toolbars.html"), QCoreApplication::translate("HelpPages", "Toolbars and popup menus"), 1, {}},
        {QStringLiteral("keyboard.html"), QCoreApplication::translate("HelpPages", "Keyboard keys"), 1, {}},
        {QString(), QCoreApplication::translate("HelpPages", "Questions Corvanta asks"), 0, {}},
        {QStringLiteral("question-delete-notebook.html"),
         QCoreApplication::translate("HelpPages", "Deleting a notebook"),
         1,
         {QStringLiteral("Application Dialog Messages/Deleting notebook.htm")}},
        {QStringLiteral("question-delete-note.html"),
         QCoreApplication::translate("HelpPages", "Deleting a note page"),
         1,
         {QStringLiteral("Application Dialog Messages/Deleting note.htm")}},
        {QStringLiteral("question-save-changes.html"),
         QCoreApplication::translate("HelpPages", "Saving changes before going on"),
         1,
         {QStringLiteral("Application Dialog Messages/Close without saving.htm")}},
        {QStringLiteral("question-recovery-copy.html"),
         QCoreApplication::translate("HelpPages", "Opening a recovery copy"),
         1,
         {QStringLiteral("Application Dialog Messages/Recovery copy.htm")}},
        {QStringLiteral("question-damaged-file.html"),
         QCoreApplication::translate("HelpPages", "Opening a damaged notes file"),
         1,
         {QStringLiteral("Application Dialog Messages/Damaged file.htm")}},
        {QStringLiteral("question-password.html"),
         QCoreApplication::translate("HelpPages", "Notes behind a password"),
         1,
         {QStringLiteral("Application Dialog Messages/Password.htm")}},
        {QStringLiteral("about.html"),
         QCoreApplication::translate("HelpPages", "About Corvanta, support and contact"),
         0,
         {}},
    };
}

// Reduces a name to the form in which two names are compared. For example, "help.chm::/Using
// Corvanta\Settings.htm#fonts" loses everything up to "::/", then "#fonts", and ends as "using
// corvanta/settings.htm", which matches the topic of settings.html.
QString normalised(QString name)
{
    // A full address names the help file first; only the path inside counts.
    const qsizetype inside = name.lastIndexOf(QLatin1String("::/"));
    // Zero counts as found, so a name that starts with "::/" is cut too; the 3 is the length of
    // that mark.
    if (inside >= 0)
        name = name.mid(inside + 3);
    // An anchor is a place within a page, so it plays no part in choosing the page.
    const qsizetype anchor = name.indexOf(QLatin1Char('#'));
    if (anchor >= 0)
        name.truncate(anchor);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Runs after the backslashes are turned, so leading slashes of both kinds go.
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name.trimmed().toCaseFolded();
}

} // namespace

const QList<HelpPage> &helpPages()
{
    // Built on the first call and kept until the program ends, so the titles stay in the language
    // installed at that moment: install the translator before anything asks for a page.
    static const QList<HelpPage> pages = makePages();
    return pages;
}

QString helpPageForTopic(const QString &topic)
{
    const QString wanted = normalised(topic);
    // Also reached by a topic that is only slashes or an anchor, such as "#top".
    if (wanted.isEmpty())
        return {};
    for (const HelpPage &page : helpPages()) {
        if (page.file.isEmpty())
            continue;
        // A page answers to its own file name as well as to its topics, so links between pages
        // resolve here too.
        if (normalised(page.file) == wanted)
            return page.file;
        for (const QString &name : page.topics) {
            if (normalised(name) == wanted)
                return page.file;
        }
    }
    return {};
}

QUrl helpPageUrl(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/help/") + file);
}

QString helpPageHtml(const QString &file)
{
    // A heading's empty name would otherwise make the path the folder itself.
    if (file.isEmpty())
        return {};
    QFile page(QStringLiteral(":/help/") + file);
    // A missing page gives the same empty string as an empty one, so callers can't tell them
    // apart.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    // The pages must be saved as UTF-8, whatever the system's own encoding.
    return QString::fromUtf8(page.readAll());
}

} // namespace corvanta
