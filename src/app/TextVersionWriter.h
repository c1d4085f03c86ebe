#pragma once

#include "passes/TextBackup.h"

#include <QObject>

#include <future>
#include <memory>

namespace corvanta {

// Writes the window's text versions. The text is made while the window
// waits (with a progress indication); flushing it to disk and putting it in
// place of the previous version happen on a worker, so the window is free
// again as soon as the text is made, and a save that writes a text version
// does not wait for the disk twice. Until that step ends, the previous
// version stays as it was; how it ended comes back through `finished`.
class TextVersionWriter : public QObject {
    Q_OBJECT
public:
    explicit TextVersionWriter(QObject *parent = nullptr);
    // Waits for the step still running; its end is not reported then.
    ~TextVersionWriter() override;

    // Makes the text version now. A failure or a cancel while it is made is
    // returned; otherwise the result is "going" (not ok, not cancelled, no
    // error, the path it goes to) and `finished` tells the end. The version never takes the place
    // of the notes file, its .bak or one of `recoveryCopies`.
    TextBackupResult write(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                           const ProgressCallback &progress, const QStringList &recoveryCopies = {});
    // Takes a version made (rendered) elsewhere to its end on the worker.
    void handOver(std::unique_ptr<TextBackupWrite> version);
    // Waits until the version handed over is in place or has failed, and
    // reports it.
    void waitForAll();

signals:
    void finished(const corvanta::TextBackupResult &result);

private:
    std::future<TextBackupResult> m_committing;
};

} // namespace corvanta
