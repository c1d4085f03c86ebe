#include "app/FindAllPane.h"

#include "app/FindAllModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvanta {
namespace {

// How long the box waits after a key before it searches: short enough that
// the hits follow the typing, long enough that a word typed at speed does
// not start a search at every letter.
constexpr int PauseMs = 30;
constexpr int OpenedRows = 100;

// Draws a hit's line of context with the hit in the highlight colours.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant start = index.data(FindAllModel::HitStartRole);
        if (!start.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
        const int from = start.toInt();
        const int length = index.data(FindAllModel::HitLengthRole).toInt();
        const QFontMetrics metrics(item.font);
        const QString before = text.left(from);
        const QString hit = text.mid(from, length);
        painter->save();
        painter->setFont(item.font);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor plain = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        int x = area.left();
        painter->setPen(plain);
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()), Qt::AlignVCenter, before);
        x += metrics.horizontalAdvance(before);
        const QRect hitRect(x, area.top(), metrics.horizontalAdvance(hit), area.height());
        // A selected row shows its hit in the view's own colours the other
        // way round; any other row in the hit's fixed pair.
        painter->fillRect(hitRect, selected ? option.palette.color(QPalette::Base) : QColor(HitBackground));
        painter->setPen(selected ? option.palette.color(QPalette::Text) : QColor(HitText));
        painter->drawText(hitRect, Qt::AlignVCenter, hit);
        x += hitRect.width();
        painter->setPen(plain);
        painter->drawText(QRect(x, area.top(), std::max(0, area.right() - x), area.height()), Qt::AlignVCenter,
                          text.mid(from + length));
        painter->restore();
    }
};

QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

FindAllPane::FindAllPane(FindAllModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("FindAllPane"));
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("FindAllBox"));
    m_box->setPlaceholderText(tr("Find in all notes"));
    m_box->setClearButtonEnabled(true);
    m_box->setMaxLength(int(NoteSearch::MaxPatternSize) + 1); // one more, so the search says it is too long
    m_options = new QWidget(this);
    m_matchCase = addOption(tr("Match case"), "FindAllMatchCase");
    m_wholeWord = addOption(tr("Whole word"), "FindAllWholeWord");
    m_regex = addOption(tr("Regular e&xpression"), "FindAllRegex");
    m_inText = addOption(tr("Note text"), "FindAllInText");
    m_inText->setChecked(true);
    m_inNames = addOption(tr("Names"), "FindAllInNames");
    m_scope = new QComboBox(m_options);
    m_scope->setObjectName(QStringLiteral("FindAllScope"));
    m_scope->addItems({tr("The whole document"), tr("The focused notebook")});
    m_options->layout()->addWidget(m_scope);
    connect(m_scope, &QComboBox::currentIndexChanged, this, [this] { m_pause.start(); });
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindAllCount"));
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("FindAllProblem"));
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->setWordWrap(true);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("FindAllList"));
    m_list->setModel(&m_model);
    m_list->setHeaderHidden(true);
    m_list->setUniformRowHeights(true);
    m_list->setItemDelegate(new HitDelegate(m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->installEventFilter(this);
    // A click shows the hit and leaves the keyboard in the list, so that
    // the next key walks the list rather than typing over the hit.
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        emit hitChosen(index);
        m_list->setFocus(Qt::MouseFocusReason);
    });
    // The first nodes' rows come open, so their hits are seen at once;
    // opening every row of a long list would hold up the window for each
    // batch of hits (a hit walked to opens its node's row).
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        if (parent.isValid())
            return;
        for (int row = first; row <= std::min(last, OpenedRows - 1); ++row)
            m_list->setExpanded(m_model.index(row, 0), true);
    });

    m_replaceBox = new QLineEdit(this);
    m_replaceBox->setObjectName(QStringLiteral("FindAllReplaceBox"));
    m_replaceBox->setPlaceholderText(tr("Replace with"));
    QPushButton *replace = makeButton(tr("Replace"), "FindAllReplace", this);
    QPushButton *inNote = makeButton(tr("Replace all in note"), "FindAllReplaceInNote", this);
    QPushButton *all = makeButton(tr("Replace a&ll..."), "FindAllReplaceAll", this);
    auto *replaceLabel = new QLabel(tr("Replace &with:"), this);
    replaceLabel->setBuddy(m_replaceBox);
    connect(replace, &QPushButton::clicked, this, &FindAllPane::replaceAsked);
    connect(inNote, &QPushButton::clicked, this, &FindAllPane::replaceInNoteAsked);
    connect(all, &QPushButton::clicked, this, &FindAllPane::replaceAllAsked);

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(m_box, 1);
    findRow->addWidget(m_count);
    auto *replaceRow = new QHBoxLayout;
    replaceRow->addWidget(replaceLabel);
    replaceRow->addWidget(m_replaceBox, 1);
    replaceRow->addWidget(replace);
    replaceRow->addWidget(inNote);
    replaceRow->addWidget(all);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(findRow);
    layout->addWidget(m_options);
    layout->addWidget(m_problem);
    layout->addWidget(m_list, 1);
    layout->addLayout(replaceRow);
    m_problem->hide();

    // Escape anywhere in the pane closes it (a list of a combo box open
    // takes its own Escape first).
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, &FindAllPane::closeAsked);

    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &FindAllPane::searchAsked);
    connect(m_box, &QLineEdit::textChanged, this, [this] { m_pause.start(); });
    // Enter in the box goes to the first hit.
    connect(m_box, &QLineEdit::returnPressed, this, [this] {
        if (const QModelIndex first = m_model.hitAfter({}, 1); first.isValid()) {
            m_list->setCurrentIndex(first);
            emit hitChosen(first);
        }
    });
}

QCheckBox *FindAllPane::addOption(const QString &text, const char *name)
{
    if (!m_options->layout()) {
        auto *row = new QHBoxLayout(m_options);
        row->setContentsMargins(0, 0, 0, 0);
    }
    auto *box = new QCheckBox(text, m_options);
    box->setObjectName(QString::fromLatin1(name));
    m_options->layout()->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { m_pause.start(); });
    return box;
}

FindAllRequest FindAllPane::request() const
{
    FindAllRequest request;
    request.text = m_box->text();
    request.options = {m_matchCase->isChecked(), m_wholeWord->isChecked(), m_regex->isChecked()};
    request.inText = m_inText->isChecked();
    request.inNames = m_inNames->isChecked();
    request.subtree = m_scope->currentIndex() == 1;
    return request;
}

QString FindAllPane::replacement() const
{
    return m_replaceBox->text();
}

void FindAllPane::showCount(const QString &count, const QString &problem)
{
    m_count->setText(count);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}

void FindAllPane::focusBox()
{
    m_box->setFocus(Qt::ShortcutFocusReason);
    m_box->selectAll();
}

bool FindAllPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            emit hitChosen(m_list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvanta
