/*
 * Registers the program with a freedesktop.org desktop by writing, comparing and removing small
 * files in the user's data and config folders. apply() clears the failure list, runs associate()
 * or dissociate(), then handles the autostart entry and returns the collected failures. The steps
 * note what went wrong in m_failures and carry on rather than stopping. Files are written before
 * the cache tools run, and the default application is set last, after the step that writes the
 * entry it names.
 */
#include "platform/FreedesktopShell.h"

#include "document/NotesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>

#include <array>
#include <utility>

namespace corvanta {
namespace {

const QString DefaultApplications = QStringLiteral("[Default Applications]");

// A missing or unreadable file gives the same empty result as an empty one, so callers need no
// separate check for existence.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// The icon sizes the program carries for the desktop, and where each goes in
// the icon theme's folders.
constexpr std::array<std::pair<const char *, const char *>, 4> IconPlaces{{
    {":/shell-icons/corvanta.svg", "scalable"},
    {":/shell-icons/corvanta-48.png", "48x48"},
    {":/shell-icons/corvanta-128.png", "128x128"},
    {":/shell-icons/corvanta-256.png", "256x256"},
}};

// The program a desktop entry's Exec line starts, its first word unquoted.
QString execProgram(const QString &entry)
{
    // The first Exec line decides, and later ones are not looked at. Exec="/opt/my notes/corvanta"
    // %f gives /opt/my notes/corvanta, and Exec=corvanta %f gives corvanta. Empty text has no such
    // line and gives an empty name.
    for (const QString &line : entry.split(u'\n')) {
        if (!line.startsWith(QLatin1String("Exec=")))
            continue;
        const QString command = line.mid(5).trimmed();
        if (command.startsWith(u'"'))
            return command.mid(1).section(u'"', 0, 0);
        return command.section(u' ', 0, 0);
    }
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    // Canonical paths have symbolic links resolved, so a link to the program matches it. The path
    // is empty for a file that does not exist, and without the check two missing files would count
    // as the same.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

const QString FreedesktopShell::MimeType = QStringLiteral("application/x-corvanta-notes");
const QString FreedesktopShell::DesktopName = QStringLiteral("corvanta.desktop");
const QString FreedesktopShell::InstalledName = QStringLiteral("example.kelu.Corvanta.desktop");
const QString FreedesktopShell::IconName = QStringLiteral("corvanta");

FreedesktopShell::FreedesktopShell(const QString &programPath, const QString &dataHome, const QString &configHome,
                                   const QStringList &dataDirs)
    : m_program(programPath),
      m_dataHome(dataHome),
      m_configHome(configHome),
      m_dataDirs(dataDirs)
{
}

QString FreedesktopShell::installedDesktopFile() const
{
    // An entry that names another copy of the program (one installed while
    // this one runs from its build folder) is left to that copy.
    for (const QString &folder : QStringList{m_dataHome} + m_dataDirs) {
        QString entry = folder + QStringLiteral("/applications/") + InstalledName;
        QString program = execProgram(QString::fromUtf8(readAll(entry)));
        // An Exec line may give a bare name, which has to be looked up in PATH before it can be
        // compared as a file.
        if (!program.isEmpty() && !program.contains(u'/'))
            program = QStandardPaths::findExecutable(program);
        if (!program.isEmpty() && sameFile(program, m_program))
            return entry;
    }
    return {};
}

QStringList FreedesktopShell::iconFiles() const
{
    // The order follows IconPlaces, since writeIcons() pairs the two lists by index. The size
    // moves from the file name into the folder: corvanta-48.png goes to
    // icons/hicolor/48x48/apps/corvanta.png, so one icon name serves for the different sizes.
    QStringList files;
    for (const auto &[resource, size] : IconPlaces)
        files << m_dataHome +
                QStringLiteral("/icons/hicolor/%1/apps/%2.%3")
                    .arg(QLatin1String(size), IconName, QFileInfo(QLatin1String(resource)).suffix());
    return files;
}

QString FreedesktopShell::mimePackageFile() const
{
    return m_dataHome + QStringLiteral("/mime/packages/corvanta-notes.xml");
}

QString FreedesktopShell::desktopFile() const
{
    return m_dataHome + QStringLiteral("/applications/") + DesktopName;
}

QString FreedesktopShell::autostartFile() const
{
    return m_configHome + QStringLiteral("/autostart/") + DesktopName;
}

QString FreedesktopShell::mimeAppsFile() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

QString FreedesktopShell::quotedExec(const QString &programPath)
{
    // Escaping happens in two layers, the Exec quoting first and the string value second. A dollar
    // sign becomes \$ in the loop and \\$ after the replace; a single backslash becomes two and
    // then four. The other order would leave the backslashes added by the loop undoubled.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // Inside a desktop file's string value a backslash is itself escaped.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

QString FreedesktopShell::mimePackage() const
{
    // The file's first bytes tell a notes file even under another name.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Corvanta Document</comment>\n"
                          "    <icon name=\"%3\"/>\n"
                          "    <magic priority=\"60\">\n"
                          "      <match type=\"string\" offset=\"0\" value=\"%2\"/>\n"
                          "    </magic>\n"
                          "    <glob pattern=\"*.qvn\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(MimeType, xmlEscaped(QString::fromLatin1(notesfile::Header, notesfile::HeaderSize)), IconName);
}

QString FreedesktopShell::desktopEntry() const
{
    // arg() replaces only numbered places, so %f stays for the desktop to fill with the opened
    // file's path. One call with three arguments fills them in a single pass, so a %2 inside the
    // program's path is not taken for a place to fill.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Corvanta\n"
                          "GenericName=Note Organiser\n"
                          "Comment=Notes kept in notebooks\n"
                          "Exec=%1 %f\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "MimeType=%2;\n"
                          "Categories=Office;\n")
        .arg(quotedExec(m_program), MimeType, IconName);
}

QString FreedesktopShell::autostartEntry() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Corvanta\n"
                          "Comment=Notes kept in notebooks\n"
                          "Exec=%1\n"
                          "Terminal=false\n")
        .arg(quotedExec(m_program));
}

QString FreedesktopShell::apply(bool associateNotesFiles, bool runAtStartup)
{
    // Failures belong to a single call. The autostart step runs whatever came of the association,
    // and an empty list joins to an empty string, which means success to the caller.
    m_failures.clear();
    if (associateNotesFiles)
        associate();
    else
        dissociate();
    if (runAtStartup)
        writeIfDifferent(autostartFile(), autostartEntry().toUtf8());
    else
        removeFile(autostartFile());
    return m_failures.join(u' ');
}

void FreedesktopShell::associate()
{
    const QString installed = installedDesktopFile();
    if (installed.isEmpty()) {
        writeIcons();
        const bool mime = writeIfDifferent(mimePackageFile(), mimePackage().toUtf8());
        const bool applications = writeIfDifferent(desktopFile(), desktopEntry().toUtf8());
        refreshCaches(mime, applications);
    } else {
        // The install brought its own type and icon with the entry.
        removeOwnEntries();
    }
    const QString name = installed.isEmpty() ? DesktopName : InstalledName;
    // Checked first so that an unchanged setting starts no xdg-mime process and rewrites nothing.
    if (defaultEntry() != name)
        setDefault(name);
}

void FreedesktopShell::dissociate()
{
    removeOwnEntries();
    removeDefault();
}

void FreedesktopShell::removeOwnEntries()
{
    // Existence is noted before the removal, because afterwards there is nothing left to tell
    // whether a cache is out of date. With neither file there, no tool is started.
    const bool mime = QFile::exists(mimePackageFile());
    const bool applications = QFile::exists(desktopFile());
    removeFile(mimePackageFile());
    removeFile(desktopFile());
    for (const QString &icon : iconFiles())
        removeFile(icon);
    refreshCaches(mime, applications);
}

void FreedesktopShell::writeIcons()
{
    const QStringList files = iconFiles();
    for (std::size_t i = 0; i < IconPlaces.size(); ++i)
        writeIfDifferent(files.at(qsizetype(i)), readAll(QLatin1String(IconPlaces[i].first)));
}

bool FreedesktopShell::writeIfDifferent(const QString &path, const QByteArray &text)
{
    // False covers both an unchanged file and a failed write, so associate() refreshes a cache
    // only after a real change. A missing file equals empty text and is then not created.
    if (readAll(path) == text)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // flush() hands Qt's buffer to the system here, so a full disk can show up as a failure
    // instead of going unnoticed when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.")
                          .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void FreedesktopShell::removeFile(const QString &path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be removed.")
                          .arg(QDir::toNativeSeparators(path));
}

QString FreedesktopShell::defaultEntry() const
{
    const QString key = MimeType + u'=';
    const QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    bool inDefaults = false;
    // Only lines in the defaults section count, as the same key may stand under other headings
    // such as [Added Associations]. Where the value is a list, its first name is the default:
    // corvanta.desktop;other.desktop; gives corvanta.desktop.
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            inDefaults = trimmed == DefaultApplications;
        else if (inDefaults && trimmed.startsWith(key))
            return trimmed.mid(key.size()).section(u';', 0, 0);
    }
    return {};
}

bool FreedesktopShell::defaultIsOurs() const
{
    const QString entry = defaultEntry();
    return entry == DesktopName || entry == InstalledName;
}

void FreedesktopShell::setDefault(const QString &desktopName)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), desktopName, MimeType});
        return;
    }
    // Without xdg-utils the list is written as xdg-mime would write it.
    QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    // Only tells whether the section exists. Removing old lines may shift the index, so the
    // insertion below searches again.
    const qsizetype section = lines.indexOf(DefaultApplications);
    const QString entry = MimeType + u'=' + desktopName;
    lines.removeIf([](const QString &line) { return line.startsWith(MimeType + u'='); });
    if (section < 0) {
        // A blank line sets the new section off from the text before it. The empty last item makes
        // join() end the file with a line break.
        if (!lines.isEmpty() && !lines.last().isEmpty())
            lines << QString();
        lines << DefaultApplications << entry << QString();
    } else {
        lines.insert(lines.indexOf(DefaultApplications) + 1, entry);
    }
    QFile file(mimeAppsFile());
    QDir().mkpath(m_configHome);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join(u'\n').toUtf8()) < 0)
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.")
                          .arg(QDir::toNativeSeparators(mimeAppsFile()));
}

void FreedesktopShell::removeDefault()
{
    // Only our own line goes; another program's choice for the type stays.
    if (!defaultIsOurs())
        return;
    QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    const QString key = MimeType + u'=';
    lines.removeIf([&key](const QString &line) {
        const QString trimmed = line.trimmed();
        const QString entry = trimmed.mid(key.size()).section(u';', 0, 0);
        return trimmed.startsWith(key) && (entry == DesktopName || entry == InstalledName);
    });
    QFile file(mimeAppsFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join(u'\n').toUtf8()) < 0)
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.")
                          .arg(QDir::toNativeSeparators(mimeAppsFile()));
}

void FreedesktopShell::refreshCaches(bool mime, bool applications)
{
    if (mime && !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        run(QStringLiteral("update-mime-database"), {m_dataHome + QStringLiteral("/mime")});
    if (applications && !QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        run(QStringLiteral("update-desktop-database"), {m_dataHome + QStringLiteral("/applications")});
}

void FreedesktopShell::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The tools find their folders through these two variables, so they work on the same folders
    // as this object even when it was given others than the session's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Blocks the caller for up to ten seconds. A program that cannot be started also makes the
    // wait return false, so start errors, timeouts, crashes and non-zero exits all end up here.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        m_failures << QStringLiteral("%1 failed.").arg(program);
}

} // namespace corvanta
