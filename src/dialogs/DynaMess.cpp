#include "dialogs/DynaMess.h"

#include "CorvantaVersion.h"

#include "widgets/FillPanel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvanta {
namespace {

// ---------------------------------------------------------------------------
// Pictures. Drawn as shapes rather than text so they stay crisp at any scale
// and do not depend on the fonts installed.

constexpr qreal PictureWidth = 76;
constexpr qreal PictureHeight = 46;
const QPointF BadgeCentre(26, 23);
constexpr qreal BadgeRadius = 19;

void drawBadge(QPainter &p)
{
    // The band fades from grey-blue into the white head band on the right.
    QLinearGradient band(0, 0, PictureWidth, 0);
    band.setColorAt(0.0, QColor(0x93, 0xa7, 0xb7));
    band.setColorAt(0.45, QColor(0xc4, 0xd0, 0xda));
    band.setColorAt(1.0, Qt::white);
    p.fillRect(QRectF(0, 9, PictureWidth, 28), band);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(BadgeCentre + QPointF(0.8, 1.4), BadgeRadius, BadgeRadius);

    QRadialGradient body(BadgeCentre, BadgeRadius, BadgeCentre + QPointF(-6, -7));
    body.setColorAt(0.0, QColor(0xec, 0xed, 0xef));
    body.setColorAt(0.6, QColor(0xbc, 0xc1, 0xc7));
    body.setColorAt(1.0, QColor(0x8c, 0x93, 0x9c));
    p.setBrush(body);
    p.setPen(QPen(QColor(0x6e, 0x75, 0x7e), 1.0));
    p.drawEllipse(BadgeCentre, BadgeRadius - 0.5, BadgeRadius - 0.5);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 130), 1.0));
    p.drawEllipse(BadgeCentre, BadgeRadius - 2.2, BadgeRadius - 2.2);
}

// A glyph is filled with its colour and edged with a darker one, so that even
// the white "i" stands out on the light grey badge.
void drawGlyph(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QColor &edge, qreal edgeWidth = 1.2)
{
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

QPainterPath strokeOutline(const QPainterPath &centreLine, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine).simplified();
}

// A question mark as a fillable shape, centred on (cx, cy); `unit` sets its
// size (it is about 6 units wide) and `strokeWidth` the weight of its line.
QPainterPath questionMark(qreal cx, qreal cy, qreal unit, qreal strokeWidth)
{
    const qreal r = 2.5 * unit;
    const qreal dot = 0.62 * strokeWidth;
    const qreal stemEnd = 6.1 * unit;
    const qreal dotCentre = stemEnd + 0.95 * strokeWidth + dot;
    // Measured from the top of the arc's box: ink runs from half a stroke
    // above it to the bottom of the dot.
    const qreal top = cy - (dotCentre + dot - strokeWidth / 2) / 2 + strokeWidth / 2;

    const QRectF arc(cx - r, top, 2 * r, 2 * r);
    QPainterPath line;
    line.arcMoveTo(arc, 165);
    line.arcTo(arc, 165, -225);
    line.quadTo(QPointF(cx, top + 5.2 * unit), QPointF(cx, top + stemEnd));
    QPainterPath shape = strokeOutline(line, strokeWidth);
    shape.addEllipse(QPointF(cx, top + dotCentre), dot, dot);
    return shape.simplified();
}

void drawQuestion(QPainter &p)
{
    const QPainterPath mark = questionMark(BadgeCentre.x(), BadgeCentre.y(), 2.0, 4.4);
    QLinearGradient yellow(0, 11, 0, 36);
    yellow.setColorAt(0, QColor(0xff, 0xe4, 0x4d));
    yellow.setColorAt(1, QColor(0xf5, 0xb3, 0x00));
    drawGlyph(p, mark, yellow, QColor(0x8a, 0x5c, 0x00));
}

void drawInformation(QPainter &p)
{
    QPainterPath shape;
    shape.addEllipse(QPointF(BadgeCentre.x(), 14.2), 2.9, 2.9);
    shape.addRoundedRect(QRectF(BadgeCentre.x() - 2.5, 19.5, 5.0, 14.5), 1.4, 1.4);
    drawGlyph(p, shape, Qt::white, QColor(0x34, 0x42, 0x52), 1.4);
}

void drawError(QPainter &p)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(-11, -2.8, 22, 5.6), 2.2, 2.2);
    QTransform a, b;
    a.translate(BadgeCentre.x(), BadgeCentre.y());
    a.rotate(45);
    b.translate(BadgeCentre.x(), BadgeCentre.y());
    b.rotate(-45);
    const QPainterPath cross = a.map(bar).united(b.map(bar)).simplified();
    QLinearGradient red(0, 12, 0, 34);
    red.setColorAt(0, QColor(0xf2, 0x4a, 0x3c));
    red.setColorAt(1, QColor(0xb8, 0x10, 0x10));
    drawGlyph(p, cross, red, QColor(0x70, 0x00, 0x00));
}

void drawExclamation(QPainter &p)
{
    const qreal cx = BadgeCentre.x();
    QPainterPath shape;
    shape.moveTo(cx - 2.8, 12.8);
    shape.quadTo(QPointF(cx, 9.6), QPointF(cx + 2.8, 12.8));
    shape.lineTo(cx + 1.3, 27.2);
    shape.quadTo(QPointF(cx, 28.4), QPointF(cx - 1.3, 27.2));
    shape.closeSubpath();
    shape.addEllipse(QPointF(cx, 32.0), 2.7, 2.7);
    QLinearGradient blue(0, 10, 0, 35);
    blue.setColorAt(0, QColor(0x4a, 0x8c, 0xf0));
    blue.setColorAt(1, QColor(0x14, 0x4c, 0xb8));
    drawGlyph(p, shape, blue, QColor(0x0c, 0x2c, 0x70));
}

// One of the four kind pictures, painted at whatever size and pixel ratio
// the widget has.
class TKindPicture : public QWidget {
public:
    TKindPicture(void (*drawSymbol)(QPainter &), const QString &name, QWidget *parent)
        : QWidget(parent),
          m_drawSymbol(drawSymbol)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / PictureWidth, height() / PictureHeight);
        drawBadge(p);
        m_drawSymbol(p);
    }

private:
    void (*m_drawSymbol)(QPainter &);
};

QIcon helpIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        QRadialGradient body(QPointF(8, 8), 7.2, QPointF(6, 5.5));
        body.setColorAt(0, QColor(0x6a, 0xaa, 0xf0));
        body.setColorAt(1, QColor(0x1e, 0x58, 0xb0));
        p.setPen(QPen(QColor(0x14, 0x3c, 0x80), 0.8));
        p.setBrush(body);
        p.drawEllipse(QPointF(8, 8), 7.1, 7.1);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(questionMark(8, 8, 0.8, 1.7));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// ---------------------------------------------------------------------------
// Widgets

// The head band: white with a one-pixel border. Its children sit inside the
// border, so the client widget below is where they are placed.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget *parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Dark));
        setPalette(pal);
        setAutoFillBackground(true);
    }
};

// The message. Unlike a plain word-wrapped label it also breaks a word that is
// wider than the whole line (a long file path is the usual message). It is
// as tall as its text needs and centres the text when given more room; the
// dialog grows to show it whole, and scrolls it only past the screen's size.
class TMessageLabel : public QLabel {
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QTextLayout layout;
        return int(std::ceil(layOut(layout, width)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRectF area = contentsRect();
        QTextLayout layout;
        const qreal height = layOut(layout, area.width());
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        layout.draw(&p,
                    QPointF(area.left(), area.top() + std::max<qreal>(0, std::floor((area.height() - height) / 2))));
    }

private:
    // Lays the text out in lines of `width`; answers the height of all lines.
    qreal layOut(QTextLayout &layout, qreal width) const
    {
        QString text = this->text();
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setText(text);
        layout.setFont(font());
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

QFont verdana(int points)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(points);
    return font;
}

QPushButton *flatButton(const QString &name, const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Answers are given with the mouse only: nothing to tab to, nothing that
    // Enter could press by accident.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

struct KindLook {
    const char *label;
    QRgb colour;
};

constexpr KindLook KindLooks[] = {
    {QT_TRANSLATE_NOOP("TDynaMess", "Warning"), 0xff0000},
    {QT_TRANSLATE_NOOP("TDynaMess", "Error"), 0xff0000},
    {QT_TRANSLATE_NOOP("TDynaMess", "Information"), 0x000000},
    {QT_TRANSLATE_NOOP("TDynaMess", "Confirmation"), 0x000080},
};

constexpr QSize DesignedSize(393, 216);
constexpr QRect DesignedMessage(24, 64, 357, 98);
constexpr int RuleTop = 170;
constexpr int ButtonTop = 185;
constexpr int LeftOfFirst = 129;
constexpr int LeftOfSecond = 217;
constexpr int LeftOfThird = 305;
constexpr int LeftOfOther = 39; // right of the help button
constexpr int ButtonGap = 8;
constexpr QSize AnswerSize(80, 23);

int askDynaMess(TMessKind kind, const QString &text, const QString &helpTopic, bool withCancel, QWidget *parent,
                const QString &otherAnswer = {})
{
    // A question always belongs to a window, so that window managers keep it
    // above that window and never leave it waiting behind.
    if (!parent)
        parent = QApplication::activeWindow();
    QPointer<TDynaMess> dialog = new TDynaMess(parent);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->prepare(kind, text, helpTopic, withCancel, otherAnswer);
    const int result = dialog->exec();
    // The parent may have gone while the question was up, taking the dialog
    // with it; that is no answer, so it counts as Cancel.
    if (!dialog)
        return mrCancel;
    delete dialog.data();
    return result;
}

} // namespace

// A dialog window with a title and a close box only. The close box is there
// on purpose: an X11 window that names none of the window functions is
// offered all of them by the window manager, minimise and maximise included;
// naming the close box asks for close and move alone. (openbox still offers
// minimise on every dialog: see changeEvent.) Closing answers Cancel.
TDynaMess::TDynaMess(QWidget *parent)
    : BandedDialog(QPalette::Window, parent,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DynaMess"));
    setWindowTitle(QString::fromLatin1(Caption));
    setFont(verdana(8));
    setFixedSize(DesignedSize);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(-2, 5, 397, 50);
    auto *head = new QWidget(Panel1);
    head->setGeometry(Panel1->contentsRect());

    ImageQuestion = new TKindPicture(drawQuestion, QStringLiteral("ImageQuestion"), head);
    ImageExclamation = new TKindPicture(drawExclamation, QStringLiteral("ImageExclamation"), head);
    ImageError = new TKindPicture(drawError, QStringLiteral("ImageError"), head);
    ImageInformation = new TKindPicture(drawInformation, QStringLiteral("ImageInformation"), head);
    for (QWidget *picture : {ImageQuestion, ImageExclamation, ImageError, ImageInformation}) {
        picture->setGeometry(0, 0, 76, 46);
        picture->hide();
    }

    LargeLabel = new QLabel(head);
    LargeLabel->setObjectName(QStringLiteral("LargeLabel"));
    LargeLabel->setGeometry(76, 4, 261, 33);
    LargeLabel->setFont(verdana(18));
    LargeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    MessageArea = new QScrollArea(this);
    MessageArea->setObjectName(QStringLiteral("MessageArea"));
    MessageArea->setFrameShape(QFrame::NoFrame);
    MessageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MessageArea->setWidgetResizable(false);
    MessageArea->setFocusPolicy(Qt::NoFocus);
    MessageArea->viewport()->setAutoFillBackground(false);
    MessageLabel = new TMessageLabel;
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setFont(verdana(9));
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setAutoFillBackground(false);
    MessageArea->setWidget(MessageLabel);

    RzBorder1 = new QFrame(this);
    RzBorder1->setObjectName(QStringLiteral("RzBorder1"));
    RzBorder1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    RzBorder1->setGeometry(-7, RuleTop, 407, 7);

    auto *band = new FillPanel(QColor(147, 167, 183), this);
    Shape1 = band;
    setBand(band);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, height() - 37, width(), 37);

    MMButton4 = flatButton(QStringLiteral("MMButton4"), QString(), QRect(7, ButtonTop, 24, 24), this);
    MMButton4->setIcon(helpIcon());
    MMButton4->setIconSize(QSize(16, 16));
    Button2 = flatButton(QStringLiteral("Button2"), tr("Yes"), QRect(LeftOfFirst, ButtonTop, 80, 23), this);
    MMButton1 = flatButton(QStringLiteral("MMButton1"), tr("No"), QRect(LeftOfSecond, ButtonTop, 80, 23), this);
    Button3 = flatButton(QStringLiteral("Button3"), tr("Cancel"), QRect(LeftOfThird, ButtonTop, 80, 23), this);
    OtherAnswer = flatButton(QStringLiteral("OtherAnswer"), QString(), QRect(LeftOfOther, ButtonTop, 80, 23), this);
    OtherAnswer->hide();

    connect(Button2, &QPushButton::clicked, this, &TDynaMess::Button2Click);
    connect(MMButton1, &QPushButton::clicked, this, &TDynaMess::MMButton1Click);
    connect(Button3, &QPushButton::clicked, this, &TDynaMess::Button3Click);
    connect(MMButton4, &QPushButton::clicked, this, &TDynaMess::MMButton4Click);
    connect(OtherAnswer, &QPushButton::clicked, this, [this] { done(mrOther); });

    fitMessage();
}

QScreen *TDynaMess::targetScreen() const
{
    QWidget *owner = parentWidget();
    return owner ? owner->screen() : QGuiApplication::primaryScreen();
}

void TDynaMess::fitMessage()
{
    const QRect available = targetScreen() ? targetScreen()->availableGeometry() : QRect(QPoint(), DesignedSize);
    // Room for the window manager's title bar and borders, which are not
    // known before the window is shown.
    constexpr int FrameAllowance = 64;
    const int tallest =
        std::max(DesignedMessage.height(),
                 available.height() - FrameAllowance - (DesignedSize.height() - DesignedMessage.height()));
    const int needed = MessageLabel->heightForWidth(DesignedMessage.width());
    const int areaHeight = std::clamp(needed, DesignedMessage.height(), tallest);
    const int grown = areaHeight - DesignedMessage.height();

    // Everything below the message is anchored to the bottom and moves down;
    // a wider dialog stretches the bands, the rule and the message.
    setFixedSize(DesignedSize.width() + m_widened, DesignedSize.height() + grown);
    Panel1->resize(DesignedSize.width() + 4 + m_widened, Panel1->height());
    RzBorder1->resize(DesignedSize.width() + 14 + m_widened, RzBorder1->height());
    MessageArea->setGeometry(DesignedMessage.adjusted(0, 0, m_widened, grown));
    const int messageWidth = DesignedMessage.width() + m_widened;
    const int labelWidth =
        needed > areaHeight ? messageWidth - MessageArea->verticalScrollBar()->sizeHint().width() : messageWidth;
    MessageLabel->resize(labelWidth, std::max(areaHeight, MessageLabel->heightForWidth(labelWidth)));
    RzBorder1->move(RzBorder1->x(), RuleTop + grown);
    Shape1->setGeometry(0, height() - 37, width(), 37);
    for (QPushButton *button : {MMButton4, Button2, MMButton1, Button3, OtherAnswer})
        button->move(button->x(), ButtonTop + grown);

    if (targetScreen())
        move(placeOver(available));
}

QPoint TDynaMess::placeOver(const QRect &available) const
{
    // Centred over the caller's window while it is on show, where the user
    // is looking, else on its screen; whole on that screen either way.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool overOwner = owner && owner->isVisible() && !owner->isMinimized();
    const QPoint centre = overOwner ? owner->frameGeometry().center() : available.center();
    const QPoint wanted = centre - rect().center();
    const auto within = [](int at, int low, int high) { return std::clamp(at, low, std::max(low, high)); };
    return {within(wanted.x(), available.left(), available.right() + 1 - width()),
            within(wanted.y(), available.top(), available.bottom() + 1 - height())};
}

void TDynaMess::prepare(TMessKind kind, const QString &text, const QString &helpTopic, bool withCancel,
                        const QString &otherAnswer)
{
    setHelpTopic(helpTopic);
    MessageLabel->setText(text);

    QWidget *const pictures[] = {ImageExclamation, ImageError, ImageInformation, ImageQuestion};
    for (QWidget *picture : pictures)
        picture->hide();
    if (kind <= mkConfirmation) {
        const KindLook &look = KindLooks[kind];
        const QString label = tr(look.label);
        // The caption names the kind, after the program's own caption.
        setWindowTitle(tr("%1 / %2").arg(QString::fromLatin1(Caption), label));
        LargeLabel->setText(label);
        QPalette pal = LargeLabel->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(look.colour));
        LargeLabel->setPalette(pal);
        pictures[kind]->show();
    } else {
        setWindowTitle(QString::fromLatin1(Caption));
        LargeLabel->setText(QString());
    }

    OtherAnswer->setText(otherAnswer);
    OtherAnswer->setVisible(!otherAnswer.isEmpty());
    m_widened = widthFor(otherAnswer);
    OtherAnswer->resize(LeftOfFirst + m_widened - ButtonGap - LeftOfOther, AnswerSize.height());
    Button3->setVisible(withCancel);
    Button2->move((withCancel ? LeftOfFirst : LeftOfSecond) + m_widened, Button2->y());
    MMButton1->move((withCancel ? LeftOfSecond : LeftOfThird) + m_widened, MMButton1->y());
    Button3->move(LeftOfThird + m_widened, Button3->y());
    fitMessage();
}

int TDynaMess::widthFor(const QString &otherAnswer) const
{
    if (otherAnswer.isEmpty())
        return 0;
    const int width = std::max(AnswerSize.width(), OtherAnswer->fontMetrics().horizontalAdvance(otherAnswer) + 24);
    return std::max(0, LeftOfOther + width + ButtonGap - LeftOfFirst);
}

void TDynaMess::changeEvent(QEvent *event)
{
    BandedDialog::changeEvent(event);
    // Some window managers (openbox) offer to minimise any dialog whatever it
    // asks for, and take the window it belongs to along. A waiting question
    // must stay in view, or the program would seem gone.
    if (event->type() == QEvent::WindowStateChange && isVisible() && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &TDynaMess::stayInView);
}

void TDynaMess::stayInView()
{
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TDynaMess::Button2Click()
{
    done(mrYes);
}

void TDynaMess::MMButton1Click()
{
    done(mrNo);
}

void TDynaMess::Button3Click()
{
    done(mrCancel);
}

void TDynaMess::MMButton4Click()
{
    openHelp();
}

int ShowDynaMessYesNo(TMessKind kind, const QString &text, const QString &helpTopic, QWidget *parent)
{
    return askDynaMess(kind, text, helpTopic, false, parent);
}

int ShowDynaMessYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic, QWidget *parent)
{
    return askDynaMess(kind, text, helpTopic, true, parent);
}

int ShowDynaMessYesNoCancelOr(TMessKind kind, const QString &text, const QString &helpTopic, const QString &otherAnswer,
                              QWidget *parent)
{
    return askDynaMess(kind, text, helpTopic, true, parent, otherAnswer);
}

} // namespace corvanta
