/*
 * Turns an attachment's name and bytes into a file on disk, and judges whether opening it could
 * run a program. AttachmentCopies::write() makes the name safe, makes a fresh subfolder and hands
 * both to writeNewFile(), which uses the name as it is given. saveAttachmentTo() takes a full path
 * instead and writes through SafeFileWriter. The writers that return a path leave it empty on
 * failure, while saveAttachmentTo() returns the error text.
 */
#include "passes/AttachmentFiles.h"

#include "document/OpenFolder.h"
#include "document/SafeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>

namespace corvanta {
namespace {

// The line and paragraph separators have Unicode categories of their own, so the tests for control
// and format characters would miss them.
bool isUnsafeChar(QChar c)
{
    static const QString windowsRefuses = QStringLiteral("/\\:*?\"<>|");
    const QChar::Category category = c.category();
    return windowsRefuses.contains(c) || category == QChar::Other_Control || category == QChar::Other_Format ||
        c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Device names Windows keeps in every folder, whatever follows the first dot.
bool isReservedDeviceName(const QString &name)
{
    // After the device name only a dot or the end may follow: "nul.tar.gz" matches, "console" does
    // not.
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

// The longest start of `text` of at most `bytes` bytes of UTF-8, never
// halving a character.
QString cutToUtf8(const QString &text, qsizetype bytes)
{
    // Counts bytes but steps by whole characters: "aé€" with room for 4 bytes takes 1 + 2, and the
    // 3 of the euro sign no longer fit, which leaves "aé".
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const qsizetype size = QStringView(text).sliced(i, length).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        i += length;
    }
    return text.left(i);
}

// Cuts the part before the extension, so the name keeps its type.
QString cutLongName(const QString &name)
{
    if (name.toUtf8().size() <= MaxSafeNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // An ending of more than 16 characters, dot included, is not taken for an extension and may be
    // cut like the rest. With 300 letters and ".pdf", 196 letters stay, 200 bytes in all.
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    const qsizetype room = MaxSafeNameBytes - extension.toUtf8().size();
    return cutToUtf8(name.left(name.size() - extension.size()), room) + extension;
}

QString trimmedEnds(QString name)
{
    name = name.trimmed();
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

} // namespace

QString safeAttachmentName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (isUnsafeChar(c))
            c = u'_';
    }
    // The ends are trimmed before the next two tests, so that "con " is seen as the device name
    // "con". "../a.txt" arrives here as ".._a.txt" and becomes "_._a.txt"; "..." is trimmed to
    // nothing and ends as "attachment".
    safe = trimmedEnds(safe);
    if (safe.startsWith(u'.'))
        safe[0] = u'_';
    if (isReservedDeviceName(safe))
        safe.prepend(u'_');
    // The cut can leave a space or a dot at the new end, so the ends are trimmed once more.
    safe = trimmedEnds(cutLongName(safe));
    return safe.isEmpty() ? QStringLiteral("attachment") : safe;
}

QString uniqueAttachmentName(const QString &name, const QStringList &taken)
{
    if (!taken.contains(name, Qt::CaseInsensitive))
        return name;
    // Only the last extension is split off, and a leading dot starts none: the stem of "a.tar.gz"
    // is "a.tar".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
        if (!taken.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}

bool attachmentMayRun(const QString &name, const QByteArray &bytes)
{
    // The literal is split because 'E' is a hexadecimal digit and would be read as part of the \x
    // escape.
    if (bytes.startsWith("#!") ||
        bytes.startsWith("\x7f"
                         "ELF") ||
        bytes.startsWith("MZ"))
        return true;
    // Kinds Windows runs that the shared type database may not know.
    static const QStringList runnableExtensions = {
        QStringLiteral("bat"),     QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("scr"),
        QStringLiteral("pif"),     QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("wsf"),
        QStringLiteral("ps1"),     QStringLiteral("msi"), QStringLiteral("lnk"), QStringLiteral("run"),
        QStringLiteral("appimage")};
    if (runnableExtensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
        return true;
    static const std::array<const char *, 22> runnable = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-pie-executable",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/vnd.microsoft.portable-executable",
        "application/x-msi",
        "application/x-ms-shortcut",
        "application/x-bat",
        "application/x-perl",
        "text/x-python",
        "text/x-python3",
        "application/x-ruby",
        "application/x-powershell",
        "application/x-java-archive",
        "application/x-appimage",
        "application/x-csh",
        "application/vnd.debian.binary-package",
        "application/x-rpm",
        "application/x-executable-script",
    };
    const QMimeDatabase types;
    // The name alone, the bytes alone and both together are each asked, and one match is enough,
    // so a script named as a picture can still be told by its bytes. inherits() also catches types
    // derived from a listed one.
    for (const QMimeType &type : {types.mimeTypeForFile(name, QMimeDatabase::MatchExtension),
                                  types.mimeTypeForData(bytes), types.mimeTypeForFileNameAndData(name, bytes)}) {
        for (const char *kind : runnable) {
            if (type.inherits(QString::fromLatin1(kind)))
                return true;
        }
    }
    return false;
}

QString writeNewFile(const QString &folder, const QString &name, const QByteArray &bytes, QString &error)
{
    OpenFolder open(folder);
    if (!open.isOpen()) {
        error = open.errorString();
        return {};
    }
    std::unique_ptr<QFile> file = open.createNew(name);
    if (!file) {
        error = open.errorString();
        return {};
    }
    // flush() hands Qt's buffer to the system, so a full disk can show here while the file can
    // still be removed. The error is read before reset() destroys the file object, and the partial
    // file is removed after that.
    if (file->write(bytes) != bytes.size() || !file->flush()) {
        error = file->errorString();
        file.reset();
        open.remove(name);
        return {};
    }
    return QDir(folder).filePath(name);
}

// Defined here, where QTemporaryDir is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
AttachmentCopies::AttachmentCopies() = default;
AttachmentCopies::~AttachmentCopies() = default;

QString AttachmentCopies::folder() const
{
    return m_folder ? m_folder->path() : QString();
}

QString AttachmentCopies::write(const QString &name, const QByteArray &bytes, QString &error)
{
    if (!m_folder || !m_folder->isValid()) {
        m_folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("corvanta-XXXXXX")));
        if (!m_folder->isValid()) {
            error = m_folder->errorString();
            // Dropped so that folder() stays empty and the next call tries again.
            m_folder.reset();
            return {};
        }
    }
    // A fresh folder of a name no one can guess: made new (mkdtemp, 0700),
    // it holds nothing anyone planted.
    QTemporaryDir own(QDir(m_folder->path()).filePath(QStringLiteral("XXXXXX")));
    if (!own.isValid()) {
        error = own.errorString();
        return {};
    }
    // Without this the subfolder would vanish with its copy when `own` goes out of scope. It is
    // removed along with m_folder instead.
    own.setAutoRemove(false);
    return writeNewFile(own.path(), safeAttachmentName(name), bytes, error);
}

QString saveAttachmentTo(const QString &path, const QByteArray &bytes)
{
    SafeFileWriter writer(path, {.followChosenLink = true});
    // The steps stop at the first failure, so a short write is never committed. The writer's own
    // error comes first; when it has none, the device's is returned.
    if (!writer.open() || writer.device()->write(bytes) != bytes.size() || !writer.commit())
        return writer.errorString().isEmpty() && writer.device() ? writer.device()->errorString()
                                                                 : writer.errorString();
    return {};
}

} // namespace corvanta
