#include "platform/FreedesktopShell.h"

#include "document/NotesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>

namespace corvanta {
namespace {

const QString DefaultApplications = QStringLiteral("[Default Applications]");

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

const QString FreedesktopShell::MimeType = QStringLiteral("application/x-corvanta-notes");
const QString FreedesktopShell::DesktopName = QStringLiteral("corvanta.desktop");

FreedesktopShell::FreedesktopShell(const QString &programPath, const QString &dataHome,
                                   const QString &configHome)
    : m_program(programPath), m_dataHome(dataHome), m_configHome(configHome)
{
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
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Corvanta Document</comment>\n"
               "    <magic priority=\"60\">\n"
               "      <match type=\"string\" offset=\"0\" value=\"%2\"/>\n"
               "    </magic>\n"
               "    <glob pattern=\"*.qvn\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(MimeType, xmlEscaped(QString::fromLatin1(notesfile::Header, notesfile::HeaderSize)));
}

QString FreedesktopShell::desktopEntry() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Corvanta\n"
                          "GenericName=Note Organiser\n"
                          "Comment=Notes kept in notebooks\n"
                          "Exec=%1 %f\n"
                          "Terminal=false\n"
                          "MimeType=%2;\n"
                          "Categories=Office;\n")
        .arg(quotedExec(m_program), MimeType);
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
    const bool mime = writeIfDifferent(mimePackageFile(), mimePackage().toUtf8());
    const bool applications = writeIfDifferent(desktopFile(), desktopEntry().toUtf8());
    refreshCaches(mime, applications);
    if (!defaultIsOurs())
        setDefault();
}

void FreedesktopShell::dissociate()
{
    const bool mime = QFile::exists(mimePackageFile());
    const bool applications = QFile::exists(desktopFile());
    removeFile(mimePackageFile());
    removeFile(desktopFile());
    refreshCaches(mime, applications);
    removeDefault();
}

bool FreedesktopShell::writeIfDifferent(const QString &path, const QByteArray &text)
{
    if (readAll(path) == text)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()
        || !file.flush()) {
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void FreedesktopShell::removeFile(const QString &path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be removed.").arg(QDir::toNativeSeparators(path));
}

bool FreedesktopShell::defaultIsOurs() const
{
    const QString ours = MimeType + u'=' + DesktopName;
    const QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    bool inDefaults = false;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            inDefaults = trimmed == DefaultApplications;
        else if (inDefaults && (trimmed == ours || trimmed == ours + u';'))
            return true;
    }
    return false;
}

void FreedesktopShell::setDefault()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), DesktopName, MimeType});
        return;
    }
    // Without xdg-utils the list is written as xdg-mime would write it.
    QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    const qsizetype section = lines.indexOf(DefaultApplications);
    const QString entry = MimeType + u'=' + DesktopName;
    lines.removeIf([](const QString &line) { return line.startsWith(MimeType + u'='); });
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().isEmpty())
            lines << QString();
        lines << DefaultApplications << entry << QString();
    } else {
        lines.insert(lines.indexOf(DefaultApplications) + 1, entry);
    }
    QFile file(mimeAppsFile());
    QDir().mkpath(m_configHome);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join(u'\n').toUtf8()) < 0)
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.").arg(QDir::toNativeSeparators(mimeAppsFile()));
}

void FreedesktopShell::removeDefault()
{
    // Only our own line goes; another program's choice for the type stays.
    if (!defaultIsOurs())
        return;
    QStringList lines = QString::fromUtf8(readAll(mimeAppsFile())).split(u'\n');
    const QString ours = MimeType + u'=' + DesktopName;
    lines.removeIf([&ours](const QString &line) { return line.trimmed() == ours || line.trimmed() == ours + u';'; });
    QFile file(mimeAppsFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join(u'\n').toUtf8()) < 0)
        m_failures << QCoreApplication::translate("FreedesktopShell", "%1 could not be written.").arg(QDir::toNativeSeparators(mimeAppsFile()));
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        m_failures << QStringLiteral("%1 failed.").arg(program);
}

} // namespace corvanta
