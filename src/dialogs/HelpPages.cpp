#include "dialogs/HelpPages.h"

#include <QFile>

namespace corvanta {
namespace {

// The topic names above the help's own file names are the ones the commands
// and the questions pass (see widgets/HelpTopics.h), written here with
// forward slashes and without the "::/" of a full address.
QList<HelpPage> makePages()
{
    return {
        {QStringLiteral("contents.html"), QStringLiteral("Contents"), 0, {}},
        {QStringLiteral("welcome.html"), QStringLiteral("Welcome to Corvanta"), 0, {QStringLiteral("Welcome.htm")}},
        {QStringLiteral("getting-started.html"), QStringLiteral("Getting started"), 0,
         {QStringLiteral("Using Corvanta/Getting Started.htm")}},
        {QString(), QStringLiteral("Using Corvanta"), 0, {}},
        {QStringLiteral("notebooks-and-notes.html"), QStringLiteral("Notebooks and note pages"), 1, {}},
        {QStringLiteral("writing.html"), QStringLiteral("Writing and formatting notes"), 1, {}},
        {QStringLiteral("searching.html"), QStringLiteral("Searching your notes"), 1,
         {QStringLiteral("Using Corvanta/Searching your notes.htm")}},
        {QStringLiteral("export-print.html"), QStringLiteral("Exporting and printing a note"), 1, {}},
        {QStringLiteral("notes-file.html"), QStringLiteral("The notes file, its .bak copy and its text version"), 1,
         {}},
        {QStringLiteral("settings.html"), QStringLiteral("Settings"), 1, {QStringLiteral("Using Corvanta/Settings.htm")}},
        {QStringLiteral("views.html"), QStringLiteral("Views, window and notification area"), 1, {}},
        {QStringLiteral("starting.html"), QStringLiteral("Starting Corvanta, and corvanta-cli"), 1, {}},
        {QString(), QStringLiteral("Menus, toolbars and keys"), 0, {}},
        {QStringLiteral("menu-file.html"), QStringLiteral("The File menu"), 1, {}},
        {QStringLiteral("menu-edit.html"), QStringLiteral("The Edit menu"), 1, {}},
        {QStringLiteral("menu-format.html"), QStringLiteral("The Format menu"), 1, {}},
        {QStringLiteral("menu-view-help.html"), QStringLiteral("The View and Help menus"), 1, {}},
        {QStringLiteral("toolbars.html"), QStringLiteral("Toolbars and popup menus"), 1, {}},
        {QStringLiteral("keyboard.html"), QStringLiteral("Keyboard keys"), 1, {}},
        {QString(), QStringLiteral("Questions Corvanta asks"), 0, {}},
        {QStringLiteral("question-delete-notebook.html"), QStringLiteral("Deleting a notebook"), 1,
         {QStringLiteral("Application Dialog Messages/Deleting notebook.htm")}},
        {QStringLiteral("question-delete-note.html"), QStringLiteral("Deleting a note page"), 1,
         {QStringLiteral("Application Dialog Messages/Deleting note.htm")}},
        {QStringLiteral("question-save-changes.html"), QStringLiteral("Saving changes before going on"), 1,
         {QStringLiteral("Application Dialog Messages/Close without saving.htm")}},
        {QStringLiteral("question-recovery-copy.html"), QStringLiteral("Opening a recovery copy"), 1,
         {QStringLiteral("Application Dialog Messages/Recovery copy.htm")}},
        {QStringLiteral("question-damaged-file.html"), QStringLiteral("Opening a damaged notes file"), 1,
         {QStringLiteral("Application Dialog Messages/Damaged file.htm")}},
        {QStringLiteral("about.html"), QStringLiteral("About Corvanta, support and contact"), 0, {}},
    };
}

QString normalised(QString name)
{
    // A full address names the help file first; only the path inside counts.
    const qsizetype inside = name.lastIndexOf(QLatin1String("::/"));
    if (inside >= 0)
        name = name.mid(inside + 3);
    const qsizetype anchor = name.indexOf(QLatin1Char('#'));
    if (anchor >= 0)
        name.truncate(anchor);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name.trimmed().toCaseFolded();
}

} // namespace

const QList<HelpPage> &helpPages()
{
    static const QList<HelpPage> pages = makePages();
    return pages;
}

QString helpPageForTopic(const QString &topic)
{
    const QString wanted = normalised(topic);
    if (wanted.isEmpty())
        return {};
    for (const HelpPage &page : helpPages()) {
        if (page.file.isEmpty())
            continue;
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
    if (file.isEmpty())
        return {};
    QFile page(QStringLiteral(":/help/") + file);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

} // namespace corvanta
