#include "app/FileFollower.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <utility>

namespace corvanta {

FileFollower::FileFollower(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        watch();
        emit touched();
    });
    const auto changed = [this] { m_settle.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

FileFollower::~FileFollower()
{
    if (m_reading.valid())
        m_reading.wait();
}

void FileFollower::follow(const QString &path)
{
    if (path == m_path)
        return watch();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_path = path;
    watch();
}

void FileFollower::watch()
{
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is a new file: watched again by its name.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder))
        m_watcher.addPath(folder);
}

void FileFollower::setBase(const NodeTree &tree)
{
    m_base = copyTree(tree);
    m_startingPoint = copyTree(tree);
}

void FileFollower::wroteVersion(const NodeTree &tree)
{
    m_base = copyTree(tree);
}

void FileFollower::baseFromStartingPoint()
{
    m_base = copyTree(m_startingPoint);
}

void FileFollower::adoptBase(NodeTree tree)
{
    auto old = std::make_shared<NodeTree>(std::exchange(m_base, std::move(tree)));
    QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
}

bool FileFollower::startRead(bool merge, const NodeTree &ours, const Node *oursFocus, quint64 changeCount,
                             SiblingOrder order, const SharedKey &key)
{
    if (m_reading.valid())
        return false;
    // The thread's own copies (bodies shared): the document goes on changing
    // while it runs.
    auto copies = std::make_shared<std::pair<NodeTree, NodeTree>>();
    Node *focus = nullptr;
    if (merge)
        *copies = {copyTree(m_base), copyTree(ours, oursFocus, &focus)};
    MergeOptions options;
    options.copyDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); // not a text
    options.order = order;
    m_reading = std::async(std::launch::async, [this, path = m_path, copies, merge, focus, changeCount, options, key] {
        Found found;
        found.changeCount = changeCount;
        found.theirs = readNotesFile(path, key, options.order);
        // A merge that fails (memory, a kind of note it cannot take) is no
        // merge: the save then asks before replacing the file, and the
        // document stays as it is.
        try {
            if (!found.theirs.error && merge)
                found.merged = mergeNotes(copies->first, copies->second, focus, found.theirs.tree, options);
        } catch (const std::exception &) {
            found.merged.reset();
        }
        // Told through the event loop, on the window's thread.
        QMetaObject::invokeMethod(this, &FileFollower::found, Qt::QueuedConnection);
        return found;
    });
    return true;
}

FileFollower::Found FileFollower::takeFound()
{
    return m_reading.get();
}

} // namespace corvanta
