#include "widgets/PassProgress.h"
#include "CorvantaVersion.h"

#include <QApplication>
#include <QProgressDialog>
#include <QCoreApplication>

namespace corvanta {

PassProgress::PassProgress(QWidget *parent, const QString &label)
    : m_parent(parent),
      m_label(label),
      m_callback([this](qint64 done, qint64 total) { return report(done, total); })
{
    m_clock.start();
}

PassProgress::~PassProgress()
{
    delete m_dialog;
}

bool PassProgress::report(qint64 done, qint64 total)
{
    if (!m_dialog) {
        if (m_clock.elapsed() < ShowAfterMs)
            return true;
        m_dialog =
            new QProgressDialog(m_label, QCoreApplication::translate("PassProgress", "Cancel"), 0, 1000, m_parent);
        m_dialog->setWindowTitle(QString::fromLatin1(corvanta::Caption));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
        m_shown = true;
    }
    m_dialog->setValue(total > 0 ? int(qMin<qint64>(1000, done * 1000 / total)) : 0);
    // A window-modal dialog takes the events itself only while it is shown
    // for a value; repaint and hear Cancel between the steps too.
    QApplication::processEvents();
    return !m_dialog->wasCanceled();
}

} // namespace corvanta
