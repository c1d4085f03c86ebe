#include "document/RecoveryCopy.h"

#include "document/OpenFolder.h"
#include "document/SafeFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <vector>

namespace corvanta {

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(folder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery")
                   : folder)
{
}

QString RecoveryStore::copyPathFor(const QString &notesFile) const
{
    const QByteArray hash = QCryptographicHash::hash(notesFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The name is only there to help a person who looks into the folder.
    QString name = QFileInfo(notesFile).fileName().left(60);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash) + QLatin1Char('-') + name;
}

QString RecoveryStore::infoPathFor(const QString &notesFile) const
{
    return copyPathFor(notesFile) + QStringLiteral(".json");
}

bool RecoveryStore::write(const QString &notesFile, const NodeTree &tree, const Node *focus, QString *error) const
{
    // The copies hold the user's notes: their folder and the copies are the
    // user's alone, whatever the umask and the notes file's own mode.
    if (!makePrivateFolder(m_folder)) {
        *error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    SaveOptions options;
    options.privateToUser = true;
    const SaveResult saved = writeNotesFile(copyPathFor(notesFile), tree, focus, options);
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
    SafeFileWriter writer(infoPathFor(notesFile), {.privateToUser = true});
    if (!writer.open() || writer.device()->write(QJsonDocument(info).toJson()) < 0 || !writer.commit()) {
        *error = writer.errorString();
        return false;
    }
    return true;
}

std::optional<RecoveryInfo> RecoveryStore::find(const QString &notesFile) const
{
    QFile file(infoPathFor(notesFile));
    if (!QFileInfo::exists(copyPathFor(notesFile)) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    // Another path that happens to share the hash is not this file's copy.
    if (json.value(QStringLiteral("notesFile")).toString() != notesFile)
        return std::nullopt;
    RecoveryInfo info;
    info.notesFile = notesFile;
    info.made = QDateTime::fromString(json.value(QStringLiteral("made")).toString(), Qt::ISODateWithMs);
    info.fileSize = qint64(json.value(QStringLiteral("fileSize")).toDouble(-1));
    info.fileModified = QDateTime::fromString(json.value(QStringLiteral("fileModified")).toString(), Qt::ISODateWithMs);
    return info;
}

LoadedNotes RecoveryStore::read(const QString &notesFile) const
{
    return readNotesFile(copyPathFor(notesFile));
}

void RecoveryStore::remove(const QString &notesFile) const
{
    QFile::remove(copyPathFor(notesFile));
    QFile::remove(infoPathFor(notesFile));
}

bool RecoveryStore::fileChangedSince(const RecoveryInfo &info)
{
    const QFileInfo file(info.notesFile);
    if (!file.exists())
        return info.fileSize >= 0;
    return file.size() != info.fileSize || file.lastModified().toUTC() != info.fileModified;
}

SnapshotBuilder::SnapshotBuilder(const NodeTree &tree, const Node *focus)
    : m_tree(tree), m_focus(focus), m_next(tree.first()), m_parents{tree.root()},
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
