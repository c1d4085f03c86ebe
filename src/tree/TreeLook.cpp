#include "tree/TreeLook.h"

#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace corvanta {
namespace {

// Most styles (Fusion among them) draw only the expand arrows; the lines are
// drawn here from the same branch states the classic styles use, and the
// arrow is left to the style. The indent in front of a selected row is left
// as it is: the style would fill it with the highlight whatever the focus,
// beside the selection the delegate paints (silver without the focus).
class TreeLinesStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorBranch)
            drawLines(option, painter);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static void drawLines(const QStyleOption *option, QPainter *painter)
    {
        // Lines stop short of the expand arrow's square.
        constexpr int ArrowHalf = 5;
        const QRect &r = option->rect;
        const int midX = r.x() + r.width() / 2;
        const int midY = r.y() + r.height() / 2;
        const int gap = (option->state & QStyle::State_Children) ? ArrowHalf : 0;
        const QBrush dots(option->palette.color(QPalette::Dark), Qt::Dense4Pattern);
        painter->save();
        painter->setBrushOrigin(r.topLeft());
        if (option->state & QStyle::State_Item) {
            if (option->direction == Qt::RightToLeft)
                painter->fillRect(r.left(), midY, midX - gap - r.left(), 1, dots);
            else
                painter->fillRect(midX + gap, midY, r.right() - midX - gap + 1, 1, dots);
        }
        if (option->state & QStyle::State_Sibling)
            painter->fillRect(midX, midY + gap, 1, r.bottom() - midY - gap + 1, dots);
        if (option->state & (QStyle::State_Open | QStyle::State_Children | QStyle::State_Item | QStyle::State_Sibling))
            painter->fillRect(midX, r.y(), 1, midY - gap - r.y(), dots);
        painter->restore();
    }
};

// Paints the selection itself as a rounded rectangle, then lets the style
// draw the picture and the caption over it as selected (the selected note
// page has its own picture). No focus frame is drawn: the selection shows
// where the focus is.
class NodeItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item(option);
        item.state &= ~QStyle::State_HasFocus;
        if (option.state & QStyle::State_Selected) {
            const bool focused = option.widget && option.widget->hasFocus();
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(focused ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                      : UnfocusedSelectionColor);
            painter->drawRoundedRect(QRectF(option.rect), SelectionCurveRadius, SelectionCurveRadius);
            painter->restore();

            // Silver is light in every theme: its text is black.
            const QColor text =
                focused ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : QColor(Qt::black);
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                item.palette.setColor(group, QPalette::Highlight, Qt::transparent);
                item.palette.setColor(group, QPalette::HighlightedText, text);
            }
        }
        QStyledItemDelegate::paint(painter, item, index);
    }
};

// The selection changes colour with the keyboard focus, so the rows are
// painted again when the focus comes or goes.
class FocusRepaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QTreeView *>(watched)->viewport()->update();
        return false;
    }
};

} // namespace

void applyTreeLook(QTreeView *view)
{
    auto *style = new TreeLinesStyle;
    style->setParent(view);
    view->setStyle(style);
    view->setItemDelegate(new NodeItemDelegate(view));
    view->installEventFilter(new FocusRepaint(view));
    view->setRootIsDecorated(true);
}

} // namespace corvanta
