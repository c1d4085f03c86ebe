/*
 * Builds the pane as a fixed-height strip stacked over the tree view. The strip is a plain widget,
 * so its clicks are caught by an event filter and passed on as headerStripClicked(). A click does
 * not change the strip's look; that happens only through setHeaderStripSelected().
 */
#include "tree/TreePane.h"

#include "tree/NotebookTreeView.h"
#include "widgets/TreeIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace corvanta {

TreePane::TreePane(NodeTreeModel *model, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("vstPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_rzPanel2 = new QWidget(this);
    m_rzPanel2->setObjectName(QStringLiteral("RzPanel2"));
    m_rzPanel2->setFixedHeight(20);
    m_rzPanel2->setAutoFillBackground(true);
    m_rzPanel2->setCursor(Qt::PointingHandCursor);
    m_rzPanel2->setToolTip(tr("Show the notes file"));
    m_rzPanel2->installEventFilter(this);
    auto *stripLayout = new QHBoxLayout(m_rzPanel2);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    stripLayout->setSpacing(0);
    auto *picture = new QLabel(m_rzPanel2);
    picture->setPixmap(treeIcon(TreeIcon::OpenNotebook).pixmap(16, 16));
    // The caption's leading spaces kept room for a picture drawn over it;
    // here the picture has a place of its own, so they would only push the
    // name away from it.
    auto *caption = new QLabel(tr("      Corvanta").trimmed(), m_rzPanel2);
    stripLayout->addWidget(picture);
    stripLayout->addSpacing(CaptionGap);
    stripLayout->addWidget(caption, 1);
    // The mouse passes through both labels, so a click on the picture or the name reaches the
    // filter with the strip as the watched object.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_rzPanel2);
    setHeaderStripSelected(false);

    m_vst = new NotebookTreeView(this);
    m_vst->setNodeModel(model);
    m_vst->setFrameShape(QFrame::NoFrame);
    // The stretch of 1 gives the tree all the height left under the strip.
    layout->addWidget(m_vst, 1);
}

void TreePane::setHeaderStripSelected(bool selected)
{
    // Only two roles change, and their colours come from the application's palette, so switching
    // back does not depend on what the strip held before. The caption follows because child
    // widgets inherit the strip's palette.
    QPalette strip = m_rzPanel2->palette();
    const QPalette system = QApplication::palette();
    strip.setColor(QPalette::Window, system.color(selected ? QPalette::Highlight : QPalette::Base));
    strip.setColor(QPalette::WindowText, system.color(selected ? QPalette::HighlightedText : QPalette::Text));
    m_rzPanel2->setPalette(strip);
    m_rzPanel2->setProperty("selected", selected);
}

bool TreePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rzPanel2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Acts on the release of the left button only; returning true ends the event here, while
        // everything else goes on to QFrame.
        emit headerStripClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace corvanta
