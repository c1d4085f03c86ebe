#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace corvanta {

// An attached file's name as a file name of its own on any system: never a
// path, never a name a system gives a meaning to. Slashes, backslashes, the
// characters Windows refuses (: * ? " < > |), control characters (NUL among
// them) and invisible format characters (a right-to-left mark could hide a
// name's real extension) become '_'; spaces at either end and dots at the
// end go; a leading dot becomes '_' (no hidden files, no "." or ".."); a
// name that Windows reserves for a device (CON, NUL, COM1, ... with any
// extension) gets a leading '_'; a name longer than MaxSafeNameBytes in
// UTF-8 is cut before its extension. An empty result is "attachment".
inline constexpr int MaxSafeNameBytes = 200;
QString safeAttachmentName(const QString &name);

// `name` made unique among `taken` (compared without regard to case, as
// Windows and macOS do): "report (2).pdf", "report (3).pdf", ...
QString uniqueAttachmentName(const QString &name, const QStringList &taken);

// Whether opening a file of this name and content could run a program:
// executables and libraries (ELF, Windows' MZ), scripts (a "#!" line, or a
// shell, Python, Perl, Ruby, batch or PowerShell type), desktop entries,
// installers and Java archives, by the desktop's type of the name and of the
// bytes alike. The copy the program writes never has the executable bit, so
// that a file manager does not run it directly; the list is for what the
// desktop's opener may run all the same.
bool attachmentMayRun(const QString &name, const QByteArray &bytes);

// Writes `bytes` as the new file `name` (already made safe) in `folder`:
// created, never opened, so a file or a symbolic link already at the name
// makes it fail rather than be followed. The file is readable and writable
// by the user alone. The full path, or empty with `error` set.
QString writeNewFile(const QString &folder, const QString &name, const QByteArray &bytes, QString &error);

// The private temporary folder attached files are opened from: made when
// first needed, readable by the user alone (0700), removed with this. Each
// copy goes into a fresh folder of its own inside it, so two attachments of
// one name never meet, and nothing planted there beforehand is in the way.
class AttachmentCopies {
public:
    AttachmentCopies();
    ~AttachmentCopies();
    AttachmentCopies(const AttachmentCopies &) = delete;
    AttachmentCopies &operator=(const AttachmentCopies &) = delete;

    // The copy's full path, or empty with `error` set.
    QString write(const QString &name, const QByteArray &bytes, QString &error);
    // The folder itself (empty until the first copy).
    QString folder() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Writes an attachment where the user chose, as the program writes its own
// files (see SafeFileWriter): a link at the chosen name is followed to the
// user's own file. Empty, or why it failed.
QString saveAttachmentTo(const QString &path, const QByteArray &bytes);

} // namespace corvanta
