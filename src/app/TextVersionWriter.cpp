#include "app/TextVersionWriter.h"

#include <QCoreApplication>

#include <system_error>

namespace corvanta {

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
    auto version = std::make_unique<TextBackupWrite>(folder, notesFileName, recoveryCopies);
    if (!version->render(tree, progress))
        return version->result();
    handOver(std::move(version));
    return {};
}

void TextVersionWriter::handOver(std::unique_ptr<TextBackupWrite> version)
{
    waitForAll();
    const auto commit = [this, version = std::shared_ptr<TextBackupWrite>(std::move(version))] {
        version->commit();
        QMetaObject::invokeMethod(this, &TextVersionWriter::waitForAll, Qt::QueuedConnection);
        return version->result();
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
