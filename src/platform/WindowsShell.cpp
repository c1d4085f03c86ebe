// The current user's registry keys on Windows: the file type under
// HKEY_CURRENT_USER\Software\Classes and the value "Corvanta" of the
// current user's Run key. Neither needs administrator rights.

#include "platform/ShellIntegration.h"

#include <QDir>
#include <QSettings>

#include <shlobj.h>
#include <QCoreApplication>

namespace corvanta {
namespace {

// The two keys lean on each other: the extension's default value names the file type, and the file
// type's key holds the icon and the open command.
const QString Extension = QStringLiteral(".qvn");
const QString FileType = QStringLiteral("qvn");

class WindowsShell : public ShellIntegration {
public:
    explicit WindowsShell(const QString &programPath) : m_program(QDir::toNativeSeparators(programPath)) {}

    // Brings both registrations in line with the two flags and returns the failure messages joined
    // by a space, empty when nothing failed. A failure with the file type does not keep the
    // start-up entry from being tried.
    QString apply(bool associateNotesFiles, bool runAtStartup) override
    {
        QStringList failures;
        QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
        // A key ending in "/Default" is how QSettings names the unnamed default value of a
        // registry key; the slashes before it separate subkeys. The ",1" after the program's path
        // picks the icon with index 1, counted from 0.
        const QList<std::pair<QString, QString>> entries = {
            {Extension + QStringLiteral("/Default"), FileType},
            {FileType + QStringLiteral("/Default"), QCoreApplication::translate("WindowsShell", "Corvanta Document")},
            {FileType + QStringLiteral("/DefaultIcon/Default"), m_program + QStringLiteral(",1")},
            {FileType + QStringLiteral("/Shell/Open/Default"), QCoreApplication::translate("WindowsShell", "&Open")},
            {FileType + QStringLiteral("/Shell/Open/Command/Default"), openCommand()}};
        bool changed = false;
        if (associateNotesFiles) {
            for (const auto &[key, value] : entries) {
                // Only values that differ are written, so a repeated call with everything in place
                // leaves `changed` false and the shell is not notified.
                if (classes.value(key).toString() != value) {
                    classes.setValue(key, value);
                    changed = true;
                }
            }
        } else if (classes.value(FileType + QStringLiteral("/Shell/Open/Command/Default")).toString() ==
                   openCommand()) {
            // Only our own registration goes; another program's stays.
            classes.remove(FileType);
            // The extension may meanwhile point at another program's type; then its key is left
            // alone.
            if (classes.value(Extension + QStringLiteral("/Default")).toString() == FileType)
                classes.remove(Extension);
            changed = true;
        }
        // The writes are flushed first, because the status read next has to cover them.
        classes.sync();
        if (classes.status() != QSettings::NoError)
            failures << QCoreApplication::translate("WindowsShell", "The .qvn file type could not be registered.");
        // Makes the shell read file types and their icons afresh.
        if (changed)
            SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);

        QSettings run(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                      QSettings::NativeFormat);
        // Quoted, so that a path with spaces stays one argument. The comparison below also
        // replaces an entry left with a different path.
        const QString quoted = u'"' + m_program + u'"';
        if (runAtStartup && run.value(QStringLiteral("Corvanta")).toString() != quoted)
            run.setValue(QStringLiteral("Corvanta"), quoted);
        else if (!runAtStartup && run.contains(QStringLiteral("Corvanta")))
            run.remove(QStringLiteral("Corvanta"));
        run.sync();
        if (run.status() != QSettings::NoError)
            failures << QCoreApplication::translate("WindowsShell", "The start-up entry could not be written.");
        return failures.join(u' ');
    }

private:
    // Gives "C:\Apps\x.exe" "%1" for a program at that path; the shell puts the opened file in
    // place of %1. The same text serves apply() to write the command and to recognise it before
    // removing.
    QString openCommand() const { return u'"' + m_program + QStringLiteral("\" \"%1\""); }
    QString m_program;
};

} // namespace

std::unique_ptr<ShellIntegration> makeShellIntegration(const QString &programPath)
{
    return std::make_unique<WindowsShell>(programPath);
}

} // namespace corvanta
