#include "app/RecoveryKeeper.h"

#include "document/Document.h"

#include <QThread>

#include <new>

namespace corvanta {

RecoveryKeeper::RecoveryKeeper(Document &document, Window window, QObject *parent)
    : QObject(parent),
      m_document(document),
      m_window(std::move(window))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(5000);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    m_document.setModifiedListener([this] { documentChanged(); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_document.setModifiedListener({});
    // The copy being written is finished, never cut off: a half-written
    // copy would replace nothing (the writer is atomic), but the thread must
    // not outlive the keeper.
    // Its end is never heard now: a copy given up while it was written goes
    // here, or it would be offered at the next start as if left by a crash.
    if (m_worker)
        endWrite();
}

void RecoveryKeeper::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        m_pause.stop();
        m_snapshot.cancel();
    }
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
    if (!m_enabled || !m_document.isModified() || m_changes == m_changesCopied)
        return;
    if (m_snapshot.isRunning())
        return; // one is being taken
    if (m_worker) {
        m_pause.start(); // one write at a time; try again after this one
        return;
    }
    if (m_sinceLastCopy.isValid() && m_sinceLastCopy.elapsed() < m_gapMs) {
        m_pause.start(int(m_gapMs - m_sinceLastCopy.elapsed()));
        return;
    }
    startSnapshot();
}

void RecoveryKeeper::startSnapshot()
{
    const Node *focus = m_window.focusedNode();
    // What changes while the copy is taken is copied next time.
    m_snapshotChanges = m_changes;
    m_snapshot.start(
        m_document, focus,
        [this, focus](NodeTree copy, Node *focusInCopy) {
            m_sinceLastCopy.start();
            // The editor must still show the note the copy's focus stands for.
            if (focusInCopy && m_window.focusedNode() == focus)
                m_window.storeEditedNote(focusInCopy);
            startWrite(std::move(copy), focusInCopy);
        },
        [this] {
            if (m_enabled)
                m_pause.start(); // a copy is still due
        });
}

void RecoveryKeeper::startWrite(NodeTree snapshot, Node *focus)
{
    m_writingFor = m_document.fileName();
    m_writingChanges = m_snapshotChanges;
    m_discardWhenDone = false;
    QString error;
    // Claimed here, on the window's thread, which alone keeps the store.
    m_writingPath = m_store.claim(m_writingFor, &error);
    if (m_writingPath.isEmpty()) {
        finishCopy(false, error);
        return;
    }
    auto tree = std::make_shared<NodeTree>(std::move(snapshot));
    m_outcome = std::make_shared<Outcome>();
    m_worker = QThread::create([this, copyPath = m_writingPath, notesFile = m_writingFor, tree = std::move(tree), focus,
                                outcome = m_outcome, key = m_document.protection()]() mutable {
        // Memory running short must not end the program from this thread:
        // it is a copy that could not be written, told as the others are.
        try {
            outcome->ok = RecoveryStore::writeCopy(copyPath, notesFile, *tree, focus, &outcome->error, key);
        } catch (const std::bad_alloc &) {
            outcome->ok = false;
            outcome->error = tr("There is not enough memory to write the recovery copy.");
        }
        tree.reset(); // a hundred thousand nodes go here, not on the window's thread
        QMetaObject::invokeMethod(
            this, [this, outcome] { writeFinished(outcome); }, Qt::QueuedConnection);
    });
    m_worker->start(QThread::LowPriority);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as m_outcome may change inside
void RecoveryKeeper::writeFinished(std::shared_ptr<Outcome> outcome)
{
    if (outcome != m_outcome)
        return; // waited for already
    endWrite();
    finishCopy(outcome->ok, outcome->error);
}

void RecoveryKeeper::endWrite()
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_outcome.reset();
    // Saved or given up while the copy was being written: it must not stay.
    // Its lock was kept until now, so no other window could take its name.
    if (m_discardWhenDone)
        m_store.removeCopy(m_writingPath);
}

void RecoveryKeeper::finishCopy(bool ok, const QString &error)
{
    if (ok) {
        m_changesCopied = std::max(m_changesCopied, m_writingChanges);
        m_failing = false;
    } else if (!m_discardWhenDone) {
        // Told once; tried again at the next interval, not only after the
        // next change.
        if (!m_failing)
            emit copyFailed(error);
        m_failing = true;
        if (m_enabled)
            m_pause.start();
    }
    emit copyWritten(ok, error);
}

void RecoveryKeeper::discard(const QString &notesFile)
{
    m_pause.stop();
    m_snapshot.cancel();
    m_changesCopied = m_changes;
    m_failing = false;
    if (m_worker && m_writingFor == notesFile)
        m_discardWhenDone = true;
    else
        m_store.remove(notesFile);
}

void RecoveryKeeper::adopt(const RecoveryInfo &copy)
{
    // A write still going to this window's own copy ends first, so the copy
    // it replaces is removed whole and not written again afterwards.
    if (m_outcome)
        writeFinished(m_outcome);
    discard(copy.notesFile);
    m_store.adopt(copy);
}

} // namespace corvanta
