#include "app/RecoveryKeeper.h"

#include "document/Document.h"

#include <QThread>

namespace corvanta {

RecoveryKeeper::RecoveryKeeper(Document &document, TakeSnapshot takeSnapshot, QObject *parent)
    : QObject(parent), m_document(document), m_takeSnapshot(std::move(takeSnapshot))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(5000);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The copy being written is finished, never cut off: a half-written
    // copy would replace nothing (the writer is atomic), but the thread must
    // not outlive the keeper.
    if (m_worker)
        m_worker->wait();
}

void RecoveryKeeper::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_pause.stop();
}

void RecoveryKeeper::setTiming(int pauseMs, int gapMs)
{
    m_pause.setInterval(pauseMs);
    m_gapMs = gapMs;
}

void RecoveryKeeper::configure(bool keep, int intervalSeconds)
{
    setEnabled(keep);
    setTiming(std::min(5, intervalSeconds) * 1000, intervalSeconds * 1000);
}

void RecoveryKeeper::documentChanged()
{
    ++m_changes;
    if (m_enabled)
        m_pause.start(); // restarted by every key: waits for typing to pause
}

void RecoveryKeeper::writeNow()
{
    if (!m_enabled || !m_document.Modified || m_changes == m_changesCopied)
        return;
    if (m_worker) {
        m_pause.start(); // one write at a time; try again after this one
        return;
    }
    if (m_sinceLastCopy.isValid() && m_sinceLastCopy.elapsed() < m_gapMs) {
        m_pause.start(int(m_gapMs - m_sinceLastCopy.elapsed()));
        return;
    }
    startWrite();
}

void RecoveryKeeper::startWrite()
{
    Node *focus = nullptr;
    auto snapshot = std::make_shared<NodeTree>(m_takeSnapshot(&focus));
    m_changesCopied = m_changes;
    m_sinceLastCopy.start();
    m_writingFor = m_document.FileName;
    m_discardWhenDone = false;
    const RecoveryStore store = m_store;
    const QString notesFile = m_writingFor;
    m_worker = QThread::create([this, store, notesFile, snapshot = std::move(snapshot), focus]() mutable {
        QString error;
        const bool ok = store.write(notesFile, *snapshot, focus, &error);
        snapshot.reset(); // a hundred thousand nodes go here, not on the window's thread
        QMetaObject::invokeMethod(this, [this, ok, error] { writeFinished(ok, error); }, Qt::QueuedConnection);
    });
    m_worker->start(QThread::LowPriority);
}

void RecoveryKeeper::writeFinished(bool ok, const QString &error)
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // Saved or given up while the copy was being written: it must not stay.
    if (m_discardWhenDone)
        m_store.remove(m_writingFor);
    emit copyWritten(ok, error);
}

void RecoveryKeeper::discard(const QString &notesFile)
{
    m_pause.stop();
    m_changesCopied = m_changes;
    m_store.remove(notesFile);
    if (m_worker && m_writingFor == notesFile)
        m_discardWhenDone = true;
}

} // namespace corvanta
