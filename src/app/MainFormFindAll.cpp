// The Find all pane in the window: a dock below the editor (or wherever
// the user put it, remembered), its command and keys.

#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/FindAll.h"
#include "app/NotesFileController.h"
#include "editor/NoteEditor.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>

namespace corvanta {

void TMainForm::buildFindAllDock()
{
    FindAll &findAll = m_file->findAll();
    m_findAllDock = new QDockWidget(tr("Find all"), this);
    m_findAllDock->setObjectName(QStringLiteral("FindAllDock"));
    m_findAllDock->setWidget(findAll.pane());
    addDockWidget(Qt::BottomDockWidgetArea, m_findAllDock);
    m_findAllDock->hide();
    // The open note's hits are marked only while the pane is there to say
    // why. (The pane inside a dock being closed still counts as visible
    // while the dock tells of it, so the dock's word is taken.)
    connect(m_findAllDock, &QDockWidget::visibilityChanged, &findAll, [this](bool shown) {
        // Closed with the keyboard in it, however closed: the keys go back
        // to the note rather than wherever the next widget is.
        if (!shown && m_findAllDock->isAncestorOf(QApplication::focusWidget()))
            m_file->editor()->setFocus(Qt::OtherFocusReason);
        m_file->findAll().paneShown(shown);
    });
    connect(findAll.pane(), &FindAllPane::closeAsked, m_findAllDock, &QDockWidget::hide);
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
    // The same keys again from the pane's box close it (from anywhere else
    // they bring the keyboard to the box, as they do from the note).
    if (m_findAllDock->isVisible() && QApplication::focusWidget() == m_file->findAll().pane()->box()) {
        m_findAllDock->hide();
        return;
    }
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
