/*
 * Keeps dated copies of a notes file in a folder of its own and removes those past the limits.
 * keep() makes the folder, copies the file and then calls prune(), which works on what list()
 * finds. No index is stored: the time and the counts are written into each file name by
 * versionName() and read back by versionOf(), so the two must change together. The only state is
 * the root folder.
 */
#include "document/EarlierVersions.h"

#include "document/FileCheck.h"
#include "document/OpenFolder.h"
#include "document/SafeFileWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace corvanta {
namespace {

// "20261220-013000-123-4-56.qvn": saved at 01:30:00.123 UTC, 4 notebooks, 56 notes.
const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

QString versionName(const QDateTime &saved, const NodeTree::Counts &counts)
{
    return saved.toUTC().toString(StampFormat) + QStringLiteral("-%1-%2.qvn").arg(counts.notebooks).arg(counts.notes);
}

// A name that does not fit the pattern gives nothing, so a foreign file in the folder is neither
// listed nor pruned.
std::optional<EarlierVersion> versionOf(const QFileInfo &file)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})-(\\d+)-(\\d+)\\.qvn$"));
    const QRegularExpressionMatch match = pattern.match(file.fileName());
    if (!match.hasMatch())
        return std::nullopt;
    QDateTime saved = QDateTime::fromString(match.captured(1), StampFormat);
    if (!saved.isValid())
        return std::nullopt;
    // The name holds UTC without saying so, and fromString() took it for local time. This changes
    // the zone and keeps the clock reading, so 013000 stays 01:30.
    saved.setTimeZone(QTimeZone::utc());
    return EarlierVersion{file.absoluteFilePath(), saved, file.size(), match.captured(2).toInt(),
                          match.captured(3).toInt()};
}

QString failure(const QString &notesFile, const QString &reason)
{
    return QCoreApplication::translate("EarlierVersions", "No earlier version of %1 could be kept: %2")
        .arg(QDir::toNativeSeparators(notesFile), reason);
}

// Copies `from` to `to` through the safe writer, readable by the user alone.
bool copyFile(const QString &from, const QString &to, QString *reason)
{
    QFile source;
    if (const LoadError refused = openRegularFile(source, from)) {
        *reason = refused.message;
        return false;
    }
    SafeFileWriter writer(to, {.privateToUser = true});
    if (!writer.open()) {
        *reason = writer.errorString();
        return false;
    }
    // Copied in pieces of 1 MiB, so a large file is never held whole. The buffer starts
    // uninitialized, and only the first `got` bytes of it may be written.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(piece.data(), piece.size());
        if (got < 0) {
            *reason = source.errorString();
            return false;
        }
        if (got == 0)
            break;
        if (writer.device()->write(piece.constData(), got) != got) {
            *reason = writer.device()->errorString();
            return false;
        }
    }
    if (!writer.commit()) {
        *reason = writer.errorString();
        return false;
    }
    return true;
}

} // namespace

EarlierVersions::EarlierVersions(const QString &root)
    : m_root(root.isEmpty()
                 ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/versions")
                 : root)
{
}

// The path is hashed as the text it is, so callers must spell it the same way each time; a renamed
// file starts a new folder. 16 hex digits are the first 64 bits of the hash.
QString EarlierVersions::folderFor(const QString &notesFile) const
{
    const QByteArray hash = QCryptographicHash::hash(notesFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return m_root + QLatin1Char('/') + QString::fromLatin1(hash);
}

bool EarlierVersions::keep(const QString &notesFile, const NodeTree::Counts &counts, const VersionLimits &limits,
                           QString *error) const
{
    // Keeping none counts as success. It also returns before prune(), so versions from earlier
    // stay on disk.
    if (limits.count <= 0)
        return true;
    const QString folder = folderFor(notesFile);
    if (!makePrivateFolder(folder)) {
        *error = failure(notesFile,
                         QCoreApplication::translate("EarlierVersions", "the folder %1 could not be made.")
                             .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QString reason;
    if (!copyFile(notesFile, folder + QLatin1Char('/') + versionName(now, counts), &reason)) {
        *error = failure(notesFile, reason);
        return false;
    }
    // Only after the copy succeeded, so a failed copy never costs an older version. The same `now`
    // names the copy and sets the age limit.
    prune(notesFile, limits, now);
    return true;
}

std::vector<EarlierVersion> EarlierVersions::list(const QString &notesFile) const
{
    std::vector<EarlierVersion> versions;
    const QDir folder(folderFor(notesFile));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.qvn")}, QDir::Files)) {
        if (std::optional<EarlierVersion> version = versionOf(file))
            versions.push_back(std::move(*version));
    }
    std::sort(versions.begin(), versions.end(), [](const auto &a, const auto &b) { return a.saved > b.saved; });
    return versions;
}

void EarlierVersions::prune(const QString &notesFile, const VersionLimits &limits, const QDateTime &now) const
{
    const std::vector<EarlierVersion> versions = list(notesFile);
    const QDateTime oldest = now.addDays(-limits.maxAgeDays);
    // Starts at 1 to spare the newest from the age limit. With five versions and a count of 3,
    // indexes 3 and 4 go; index 1 or 2 goes only when it is too old.
    for (std::size_t i = 1; i < versions.size(); ++i) {
        if (int(i) >= limits.count || versions[i].saved < oldest)
            QFile::remove(versions[i].path);
    }
    // With a count of 0 the loop has removed all but the newest, which goes here.
    if (!versions.empty() && limits.count <= 0)
        QFile::remove(versions.front().path);
}

} // namespace corvanta
