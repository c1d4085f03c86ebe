#include "app/TextVersionWriter.h"

#include <QCoreApplication>

#include <new>
#include <system_error>

namespace corvanta {
namespace {

// Memory running short while the text version is made or put in place is a
// text version that failed, told as the others are; the previous one stays.
TextBackupResult notEnoughMemory(const TextBackupWrite *version)
{
    TextBackupResult failed = version ? version->result() : TextBackupResult();
    failed.ok = false;
    failed.error =
        QCoreApplication::translate("TextVersionWriter", "There is not enough memory to write the text version.");
    return failed;
}

} // namespace

TextVersionWriter::TextVersionWriter(QObject *parent) : QObject(parent) {}

TextVersionWriter::~TextVersionWriter()
{
    if (m_committing.valid())
        m_committing.wait();
}

TextBackupResult TextVersionWriter::write(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                                          const ProgressCallback &progress, const QStringList &recoveryCopies)
{
    // One version at a time: making the next one clears what killed writes
    // of the same file left behind, which must not take this one's file.
    waitForAll();
    std::unique_ptr<TextBackupWrite> version;
    try {
        version = std::make_unique<TextBackupWrite>(folder, notesFileName, recoveryCopies);
        if (!version->render(tree, progress))
            return version->result();
        // Where it goes, for a caller that tells the user (a protected
        // document's text version): its flush to disk is the worker's.
        TextBackupResult started;
        started.path = version->result().path;
        handOver(std::move(version));
        return started;
    } catch (const std::bad_alloc &) {
        // A version not handed over is gone again, its temporary file with it.
        return notEnoughMemory(version.get());
    }
}

void TextVersionWriter::handOver(std::unique_ptr<TextBackupWrite> version)
{
    waitForAll();
    const auto commit = [this, version = std::shared_ptr<TextBackupWrite>(std::move(version))] {
        TextBackupResult result;
        try {
            version->commit();
            result = version->result();
        } catch (const std::bad_alloc &) {
            result = notEnoughMemory(version.get());
        }
        try {
            QMetaObject::invokeMethod(this, &TextVersionWriter::waitForAll, Qt::QueuedConnection);
        } catch (const std::bad_alloc &) {
            // Told when the next version is made, then.
        }
        return result;
    };
    try {
        m_committing = std::async(std::launch::async, commit);
    } catch (const std::system_error &) {
        // No thread to be had: the step is taken here and now.
        std::promise<TextBackupResult> done;
        done.set_value(commit());
        m_committing = done.get_future();
    }
}

void TextVersionWriter::waitForAll()
{
    if (m_committing.valid())
        emit finished(m_committing.get());
}

} // namespace corvanta
