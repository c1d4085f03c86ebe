#include "document/RecoveryCopy.h"

#include "document/OpenFolder.h"
#include "document/SafeFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <vector>
#include <QCoreApplication>

namespace corvanta {

namespace {

QString infoPathOf(const QString &copyPath)
{
    return copyPath + QStringLiteral(".json");
}

// A window may hold its copy for days: only the end of its holder (or of the
// system's session) makes a lock stale, never its age.
std::unique_ptr<QLockFile> lockOf(const QString &copyPath)
{
    auto lock = std::make_unique<QLockFile>(copyPath + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

// The description beside the copy at `copyPath`, when the copy is there and
// is one of `notesFile`.
std::optional<RecoveryInfo> describedCopy(const QString &copyPath, const QString &notesFile)
{
    QFile file(infoPathOf(copyPath));
    if (!QFileInfo::exists(copyPath) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    // Another path that happens to share the hash is not this file's copy.
    if (json.value(QStringLiteral("notesFile")).toString() != notesFile)
        return std::nullopt;
    RecoveryInfo info;
    info.notesFile = notesFile;
    info.copyPath = copyPath;
    info.made = QDateTime::fromString(json.value(QStringLiteral("made")).toString(), Qt::ISODateWithMs);
    info.fileSize = qint64(json.value(QStringLiteral("fileSize")).toDouble(-1));
    info.fileModified = QDateTime::fromString(json.value(QStringLiteral("fileModified")).toString(), Qt::ISODateWithMs);
    return info;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(folder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery")
                   : folder)
{
}

RecoveryStore::~RecoveryStore() = default;
RecoveryStore::RecoveryStore(RecoveryStore &&) noexcept = default;
RecoveryStore &RecoveryStore::operator=(RecoveryStore &&) noexcept = default;

QString RecoveryStore::namePrefixFor(const QString &notesFile) const
{
    const QByteArray hash = QCryptographicHash::hash(notesFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash) + QLatin1Char('-');
}

QString RecoveryStore::claim(const QString &notesFile, QString *error)
{
    if (const auto own = m_own.find(notesFile); own != m_own.end())
        return own->second;
    // The copies hold the user's notes: their folder and the copies are the
    // user's alone, whatever the umask and the notes file's own mode.
    if (!makePrivateFolder(m_folder)) {
        *error = QCoreApplication::translate("RecoveryCopy", "The folder %1 could not be made.")
                     .arg(QDir::toNativeSeparators(m_folder));
        return {};
    }
    // The name is only there to help a person who looks into the folder.
    QString name = QFileInfo(notesFile).fileName().left(60);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // The first window on a file takes "<hash>-<name>", the next ones
    // "<hash>-2-<name>" and so on.
    for (int n = 1; n <= 1000; ++n) {
        QString candidate =
            namePrefixFor(notesFile) + (n == 1 ? QString() : QString::number(n) + QLatin1Char('-')) + name;
        if (m_locks.count(candidate))
            continue; // a left copy this store is offering
        std::unique_ptr<QLockFile> lock = lockOf(candidate);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue; // another window's copy
            *error = QCoreApplication::translate("RecoveryCopy", "No lock file can be made in the folder %1.")
                         .arg(QDir::toNativeSeparators(m_folder));
            return {};
        }
        // A copy left under this name by a window that has gone is offered
        // later, never replaced.
        if (QFileInfo::exists(candidate) || QFileInfo::exists(infoPathOf(candidate)))
            continue;
        m_locks[candidate] = std::move(lock);
        m_own[notesFile] = candidate;
        return candidate;
    }
    *error = QCoreApplication::translate("RecoveryCopy", "The folder %1 has no free name for another recovery copy.")
                 .arg(QDir::toNativeSeparators(m_folder));
    return {};
}

bool RecoveryStore::write(const QString &notesFile, const NodeTree &tree, const Node *focus, QString *error)
{
    const QString copyPath = claim(notesFile, error);
    return !copyPath.isEmpty() && writeCopy(copyPath, notesFile, tree, focus, error);
}

bool RecoveryStore::writeCopy(const QString &copyPath, const QString &notesFile, const NodeTree &tree,
                              const Node *focus, QString *error, const SharedKey &key)
{
    SaveOptions options;
    options.privateToUser = true;
    options.protection = key;
    const SaveResult saved = writeNotesFile(copyPath, tree, focus, options);
    if (!saved.ok) {
        *error = saved.error;
        return false;
    }
    const QFileInfo file(notesFile);
    QJsonObject info{{QStringLiteral("notesFile"), notesFile},
                     {QStringLiteral("made"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    if (file.exists()) {
        info.insert(QStringLiteral("fileSize"), double(file.size()));
        info.insert(QStringLiteral("fileModified"), file.lastModified().toUTC().toString(Qt::ISODateWithMs));
    }
    SafeFileWriter writer(infoPathOf(copyPath), {.privateToUser = true});
    if (!writer.open() || writer.device()->write(QJsonDocument(info).toJson()) < 0 || !writer.commit()) {
        *error = writer.errorString();
        return false;
    }
    return true;
}

std::optional<RecoveryInfo> RecoveryStore::ownCopy(const QString &notesFile) const
{
    const auto own = m_own.find(notesFile);
    return own == m_own.end() ? std::nullopt : describedCopy(own->second, notesFile);
}

void RecoveryStore::remove(const QString &notesFile)
{
    if (const auto own = m_own.find(notesFile); own != m_own.end())
        removeCopy(own->second);
}

void RecoveryStore::removeCopy(const QString &copyPath)
{
    const auto held = m_locks.find(copyPath);
    if (held == m_locks.end())
        return; // not this store's to remove
    QFile::remove(copyPath);
    QFile::remove(infoPathOf(copyPath));
    std::erase_if(m_own, [&](const auto &own) { return own.second == copyPath; });
    m_locks.erase(held); // the lock goes last, so no one finds the copy unheld
}

std::vector<RecoveryInfo> RecoveryStore::allCopiesOf(const QString &notesFile) const
{
    std::vector<RecoveryInfo> copies;
    const QDir folder(m_folder);
    const QString pattern = QFileInfo(namePrefixFor(notesFile)).fileName() + QStringLiteral("*.json");
    for (const QString &infoName : folder.entryList({pattern}, QDir::Files)) {
        if (std::optional<RecoveryInfo> info = describedCopy(folder.filePath(infoName.chopped(5)), notesFile))
            copies.push_back(std::move(*info));
    }
    return copies;
}

std::vector<RecoveryInfo> RecoveryStore::leftBehind(const QString &notesFile) const
{
    std::vector<RecoveryInfo> copies = allCopiesOf(notesFile);
    // Held by this store, or its lock not to be taken even for a moment: its
    // owner is still running.
    std::erase_if(copies, [&](const RecoveryInfo &copy) {
        return m_locks.count(copy.copyPath) || !lockOf(copy.copyPath)->tryLock(0);
    });
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryInfo &a, const RecoveryInfo &b) { return a.made > b.made; });
    return copies;
}

QStringList RecoveryStore::copiesOf(const QString &notesFile) const
{
    QStringList paths;
    for (const RecoveryInfo &copy : allCopiesOf(notesFile))
        paths << copy.copyPath;
    // This window's own copy before it is first written.
    if (const auto own = m_own.find(notesFile); own != m_own.end() && !paths.contains(own->second))
        paths << own->second;
    return paths;
}

bool RecoveryStore::hold(const RecoveryInfo &copy)
{
    std::unique_ptr<QLockFile> lock = lockOf(copy.copyPath);
    // Another window may have taken, opened or deleted it since it was listed.
    if (!lock->tryLock(0) || !QFileInfo::exists(copy.copyPath))
        return false;
    m_locks[copy.copyPath] = std::move(lock);
    return true;
}

void RecoveryStore::adopt(const RecoveryInfo &copy)
{
    if (const auto own = m_own.find(copy.notesFile); own != m_own.end() && own->second != copy.copyPath)
        removeCopy(own->second);
    m_own[copy.notesFile] = copy.copyPath;
}

void RecoveryStore::letGo(const RecoveryInfo &copy)
{
    const bool own = std::any_of(m_own.begin(), m_own.end(), [&](const auto &o) { return o.second == copy.copyPath; });
    if (!own)
        m_locks.erase(copy.copyPath);
}

LoadedNotes RecoveryStore::read(const RecoveryInfo &copy, const SharedKey &key, SiblingOrder order)
{
    return readNotesFile(copy.copyPath, key, order);
}

bool RecoveryStore::fileChangedSince(const RecoveryInfo &info)
{
    const QFileInfo file(info.notesFile);
    if (!file.exists())
        return info.fileSize >= 0;
    return file.size() != info.fileSize || file.lastModified().toUTC() != info.fileModified;
}

SnapshotBuilder::SnapshotBuilder(const NodeTree &tree, const Node *focus)
    : m_tree(tree),
      m_focus(focus),
      m_next(tree.first()),
      m_parents{tree.root()},
      m_parentsInCopy{m_copy.root()}
{
}

bool SnapshotBuilder::copyMore(int nodes)
{
    // Iterative: a tree nested thousands deep copies without deep recursion.
    for (; m_next && nodes > 0; --nodes, m_next = m_tree.next(m_next)) {
        const Node *node = m_next;
        while (m_parents.back() != node->parent()) {
            m_parents.pop_back();
            m_parentsInCopy.pop_back();
        }
        auto clone = std::make_unique<Node>();
        clone->rec = node->rec;
        clone->Content = node->Content;
        clone->expanded = node->expanded;
        Node *added = m_parentsInCopy.back()->appendChild(std::move(clone));
        if (node == m_focus)
            m_focusInCopy = added;
        if (node->childCount() > 0) {
            m_parents.push_back(node);
            m_parentsInCopy.push_back(added);
        }
    }
    return !m_next;
}

} // namespace corvanta
