// The horizontal and vertical views, and minimising to the notification area.

#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/ViewModes.h"
#include "editor/NotePane.h"
#include "platform/ScreenFit.h"
#include "platform/TrayIcon.h"
#include "tree/TreePane.h"

#include <QAction>
#include <algorithm>
#include <QLayout>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QWindowStateChangeEvent>

namespace corvanta {

QWidget *TMainForm::treePanel() const
{
    return m_file->treePane();
}

void TMainForm::settleLayouts()
{
    for (QWidget *widget : {static_cast<QWidget *>(m_commands->normalToolBar()->parentWidget()), centralWidget(),
                            static_cast<QWidget *>(this)})
        if (widget && widget->layout())
            widget->layout()->activate();
}

QSize TMainForm::frameExtent() const
{
    const QSize known = frameGeometry().size() - size();
    if (known.width() > 0 && known.height() > 0)
        return known;
    // Before the window manager has framed the window its frame is not
    // known: a title bar and a border on each side are allowed for, more
    // generously than any common frame needs, so a window cut to fit loses
    // a few pixels rather than its edges.
    constexpr int Border = 8;
    return {2 * Border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * Border};
}

void TMainForm::ApplyViewLayout()
{
    const QSize wanted = clientSizeOfView(m_options);
    const QList<QRect> screens = availableScreenAreas();
    const QSize client = fittedSize(wanted, screens, frameExtent());
    if (!client.isValid())
        return; // neither view: the layout stays as it is
    const bool horizontal = m_options.ViewMode == 0;
    m_commands->normalToolBar()->setVisible(horizontal);
    m_commands->smallToolBar()->setVisible(!horizontal);
    m_splitter->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    // The window's smallest size follows the view's controls only once the
    // layouts have seen them; the splitter shares out space in proportion
    // unless it has its real size. So the layouts are settled before the
    // client size is set and again before the tree panel gets its extent.
    settleLayouts();
    // Before the first showing a window to be maximised is given its normal
    // size too, which un-maximising brings back.
    if (!isMaximized() || !isVisible()) {
        resize(client);
        if (client != wanted)
            move(wholeOnScreen(QRect(pos(), client + frameExtent()), screens));
    }
    settleLayouts();
    const int tree = treeExtentOfView(m_options);
    const int total = horizontal ? m_splitter->width() : m_splitter->height();
    m_splitter->setSizes({tree, std::max(total - tree - m_splitter->handleWidth(), 1)});
    action(Command::Horizontalview1)->setChecked(horizontal);
    action(Command::Verticalview1)->setChecked(!horizontal);
}

void TMainForm::ToolButton26Click()
{
    toggleView(m_options, size(), m_file->treePane()->size());
    ApplyViewLayout();
}

void TMainForm::Verticalview1Click()
{
    switchToVerticalView(m_options, size());
    ApplyViewLayout();
}

void TMainForm::Horizontalview1Click()
{
    switchToHorizontalView(m_options, size());
    ApplyViewLayout();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (m_tray && event->type() == QEvent::WindowStateChange && isMinimized()) {
        // What the window was just before the minimise is what the tray's
        // restore brings back; a state left over from before is not.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (!(old & Qt::WindowMinimized))
            m_tray->windowMinimised(old & Qt::WindowMaximized);
    }
}

} // namespace corvanta
