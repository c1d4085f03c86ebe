// The Find all pane in the window: a dock below the editor (or wherever
// the user put it, remembered), its command and keys.

#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/FindAll.h"
#include "app/NotesFileController.h"

#include <QAction>
#include <QDockWidget>

namespace corvanta {

void TMainForm::buildFindAllDock()
{
    FindAll &findAll = m_file->findAll();
    m_findAllDock = new QDockWidget(tr("Find all"), this);
    m_findAllDock->setObjectName(QStringLiteral("FindAllDock"));
    m_findAllDock->setWidget(findAll.pane());
    addDockWidget(Qt::BottomDockWidgetArea, m_findAllDock);
    m_findAllDock->hide();
    // The open note's hits are marked only while the pane is there to say why.
    connect(m_findAllDock, &QDockWidget::visibilityChanged, &findAll,
            [this] { m_file->findAll().noteShown(m_file->focusedNode()); });
    action(Command::Undoreplaceall1)->setEnabled(false);
    connect(&findAll, &FindAll::undoChanged, this,
            [this] { action(Command::Undoreplaceall1)->setEnabled(m_file->findAll().canUndoReplaceAll()); });
}

void TMainForm::applyFindAllLayout()
{
    const auto area = Qt::DockWidgetArea(m_options.FindAllArea);
    const bool known = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ||
        area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    addDockWidget(known ? area : Qt::BottomDockWidgetArea, m_findAllDock);
    const bool across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    resizeDocks({m_findAllDock}, {m_options.FindAllSize}, across ? Qt::Horizontal : Qt::Vertical);
    m_findAllDock->setVisible(m_options.FindAllShown);
}

void TMainForm::findAllLayoutInto(Options &state) const
{
    state.FindAllShown = m_findAllDock->isVisibleTo(this);
    state.FindAllArea = int(dockWidgetArea(m_findAllDock));
    const bool across = state.FindAllArea == Qt::LeftDockWidgetArea || state.FindAllArea == Qt::RightDockWidgetArea;
    state.FindAllSize = across ? m_findAllDock->width() : m_findAllDock->height();
}

void TMainForm::Findall1Click()
{
    if (!m_file->unlock())
        return;
    m_findAllDock->show();
    m_findAllDock->raise();
    m_file->findAll().pane()->focusBox();
}

void TMainForm::Nexthit1Click()
{
    if (!m_file->unlock())
        return;
    if (!m_findAllDock->isVisible()) {
        Findall1Click();
        return;
    }
    m_file->findAll().walk(senderTag() == 1 ? 1 : -1);
}

void TMainForm::Undoreplaceall1Click()
{
    m_file->findAll().undoReplaceAll();
}

} // namespace corvanta
