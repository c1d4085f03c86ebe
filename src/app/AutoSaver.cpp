#include "app/AutoSaver.h"

#include "document/Document.h"

#include <QThread>

#include <new>
#include <utility>

namespace corvanta {
namespace {

// An automatic save keeps a version aside at most this often: a version a
// minute would push out the ones the user saved by hand within the hour.
constexpr qint64 AutomaticVersionGapSecs = 3600;

} // namespace

// One save, handed to the worker and back.
struct AutoSaver::Job {
    QString path;
    NodeTree tree;
    Node *focus = nullptr;
    SaveOptions options;
    FileStamp expected; // the file as the document last read or wrote it
    VersionLimits limits;
    quint64 generation = 0;
    quint64 changes = 0;
    SaveResult result;
    QString versionError;
};

AutoSaver::AutoSaver(Document &document, Window window, QObject *parent)
    : QObject(parent),
      m_document(document),
      m_window(std::move(window))
{
    connect(&m_timer, &QTimer::timeout, this, &AutoSaver::saveNow);
}

void AutoSaver::windowLostFocus()
{
    if (savesOnFocusLoss())
        saveNow();
}

AutoSaver::~AutoSaver()
{
    m_snapshot.cancel();
    if (m_worker)
        endWrite();
}

void AutoSaver::configure(bool on, int minutes, bool onFocusLoss)
{
    m_onFocusLoss = onFocusLoss;
    m_on = on;
    setIntervalMs(minutes * 60000);
}

void AutoSaver::setIntervalMs(int ms)
{
    m_timer.setInterval(ms);
    if (m_on)
        m_timer.start();
    else
        m_timer.stop();
}

void AutoSaver::saveNow()
{
    if (!m_on || !m_document.isModified() || m_document.isUntitled() || isSaving())
        return;
    if (!m_window.mayStart())
        return; // the next interval tries again
    // What changes while the copy is written is saved next time.
    m_snapshotChanges = m_document.changeCount();
    const Node *focus = m_window.focusedNode();
    m_snapshot.start(
        m_document, focus,
        [this, focus](NodeTree copy, Node *focusInCopy) {
            // The editor must still show the note the copy's focus stands for.
            if (focusInCopy && m_window.focusedNode() == focus)
                m_window.storeEditedNote(focusInCopy);
            startWrite(std::move(copy), focusInCopy);
        },
        [] {});
}

void AutoSaver::startWrite(NodeTree copy, Node *focus)
{
    auto job = std::make_shared<Job>();
    job->path = m_document.fileName();
    job->tree = std::move(copy);
    job->focus = focus;
    job->options = m_window.saveOptions();
    job->options.nameChosenByUser = true; // the file the user opened or named
    job->options.protection = m_document.protection();
    job->expected = m_document.stamp();
    job->limits = m_window.versionLimits();
    job->generation = m_document.generation();
    job->changes = m_snapshotChanges;
    m_job = job;
    m_worker = QThread::create([this, job] {
        // Memory running short is a save that failed, told as the others are.
        try {
            const FileStamp onDisk = stampOf(job->path);
            if (job->expected.exists && onDisk.exists && onDisk != job->expected) {
                job->result.changedOnDisk = true;
            } else {
                job->result = writeNotesFile(job->path, job->tree, job->focus, job->options);
                if (job->result.ok) {
                    EarlierVersions versions;
                    const std::vector<EarlierVersion> kept = versions.list(job->path);
                    if (kept.empty() ||
                        kept.front().saved.secsTo(QDateTime::currentDateTimeUtc()) >= AutomaticVersionGapSecs)
                        versions.keep(job->path, job->tree.count(), job->limits, &job->versionError);
                }
            }
        } catch (const std::bad_alloc &) {
            job->result.ok = false;
            job->result.error = tr("There is not enough memory to save the notes automatically.");
        }
        if (!job->result.ok)
            job->tree.clear(); // a hundred thousand nodes go here, not on the window's thread
        QMetaObject::invokeMethod(
            this, [this, job] { writeFinished(job); }, Qt::QueuedConnection);
    });
    m_worker->start(QThread::LowPriority);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as m_job may change inside
void AutoSaver::writeFinished(std::shared_ptr<Job> job)
{
    if (job != m_job)
        return; // waited for already
    endWrite();
    // The document was replaced while the copy was written: the file holds
    // what it held, and nothing of this document is told.
    if (job->generation != m_document.generation() || job->path != m_document.fileName())
        return;
    if (job->result.changedOnDisk) {
        emit fileChanged();
        return;
    }
    if (!job->result.ok) {
        if (!std::exchange(m_failing, true))
            emit failed(job->result.error);
        return;
    }
    m_failing = false;
    m_document.savedSnapshot(job->result.stamp, job->changes);
    m_lastSaved = QDateTime::currentDateTime();
    m_written = std::move(job->tree);
    if (!job->versionError.isEmpty())
        emit failed(job->versionError);
    emit saved(job->path);
}

void AutoSaver::endWrite()
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_job.reset();
}

void AutoSaver::finish()
{
    m_snapshot.cancel();
    if (m_job)
        writeFinished(m_job);
}

void AutoSaver::forgetState()
{
    m_lastSaved = {};
    m_failing = false;
}

} // namespace corvanta
