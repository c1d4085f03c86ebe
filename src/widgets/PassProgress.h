#pragma once

#include "passes/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace corvanta {

// Progress for a pass over all notes that runs on the window's thread. A pass
// that is over within half a second shows nothing; a longer one shows a
// window-modal progress dialog whose Cancel stops it.
class PassProgress {
public:
    static constexpr int ShowAfterMs = 500;

    PassProgress(QWidget *parent, const QString &label);
    ~PassProgress();
    PassProgress(const PassProgress &) = delete;
    PassProgress &operator=(const PassProgress &) = delete;

    // The callback to hand to the pass; it lives as long as this object.
    const ProgressCallback &callback() const { return m_callback; }
    bool wasShown() const { return m_shown; }

private:
    bool report(qint64 done, qint64 total);

    QWidget *m_parent;
    QString m_label;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog;
    bool m_shown = false;
    ProgressCallback m_callback;
};

} // namespace corvanta
