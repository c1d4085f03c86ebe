/*
 * Builds the fixed-size about box and answers its clicks. The constructor places its widgets by
 * pixel coordinates, as children of the dialog or of a panel in it, then calls FormCreate to take
 * the colours of the strip and the web address from the palette. changeEvent calls FormCreate
 * again when the theme changes. Clicks on the labels and buttons end in small handlers that open
 * an address or a help topic, or close the dialog. There is no layout, so moving one item means
 * checking the coordinates around it.
 */
#include "dialogs/AboutForm.h"

#include "CorvantaVersion.h"
#include "contracts/HelpTopics.h"
#include "dialogs/BandedDialog.h"
#include "dialogs/ExternalAddress.h"
#include "dialogs/HelpRouting.h"
#include "widgets/FillPanel.h"
#include "widgets/MakerMark.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <utility>
#include <QCoreApplication>

namespace corvanta {
namespace {

QFont verdana(int points, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A label that reports a left click, for the web address and the donation line.
class TClickLabel : public QLabel {
public:
    // onClick must hold a callable, since an empty std::function throws when called. The handlers
    // given below capture the dialog, which owns the labels through their parents.
    TClickLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent),
          m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release inside the label, so dragging off it before letting go cancels the
        // click. The handler must leave the label alive, because the base class still gets the
        // event afterwards.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// The tall picture on the left: the program's icon on a deep blue ground
// ruled like a note page, with the name running up the side.
class TTallPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(0, 0, 0, height());
        ground.setColorAt(0, QColor(0x3b, 0x82, 0xd0));
        ground.setColorAt(1, QColor(0x14, 0x34, 0x60));
        p.fillRect(rect(), ground);
        p.setPen(QPen(QColor(255, 255, 255, 28), 1));
        for (int y = 24; y < height(); y += 14)
            p.drawLine(0, y, width(), y);
        const QPixmap icon(QStringLiteral(":/icons/corvanta-64.png"));
        p.drawPixmap(QRect((width() - 64) / 2, 16, 64, 64), icon);
        // The origin moves to the bottom and the axes turn a quarter to the left, so text drawn at
        // (0, 0) climbs the picture. In an area of 128 by 260 the baseline lies at x = 75 and
        // starts at y = 246. The ground, lines and icon must be painted before this, or they would
        // turn too.
        p.translate(width() / 2.0 + 11, height() - 14);
        p.rotate(-90);
        QFont name(QStringLiteral("Verdana"));
        name.setPixelSize(30);
        name.setBold(true);
        p.setFont(name);
        p.setPen(QColor(255, 255, 255, 230));
        p.drawText(QPointF(0, 0), QCoreApplication::translate("AboutForm", "Corvanta"));
    }
};

// The geometry is set before the frame is returned, so callers can read contentsRect at once. The
// line takes one pixel from each side: 130 by 262 leaves 128 by 260 inside.
QFrame *panel(const char *name, QFrame::Shadow shadow, const QRect &geometry, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

QLabel *label(const char *name, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// Centres the buttons in the strip, which covers y 282 to 321: a button 25 high leaves 7 above
// (289 - 282) and 7 below (321 - 314).
constexpr int ButtonTop = 289;
const QColor DonationColour(216, 197, 160);

} // namespace

// CustomizeWindowHint drops the default window decorations, so the title and the close box have to
// be asked for by name.
TfAbout::TfAbout(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(tr("Corvanta - About"));
    // Child widgets inherit this font unless they set their own, as the version and the notice do.
    setFont(verdana(8));
    setFixedSize(454, 321);

    // Both columns run from y 8 to 270. On the right the panels end at 124, 170 and 270, with gaps
    // of 6 between them.
    QFrame *pictureFrame = panel("Panel4", QFrame::Sunken, QRect(8, 8, 130, 262), this);
    auto *picture = new TTallPicture(pictureFrame);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(pictureFrame->contentsRect());

    QFrame *top = panel("Panel1", QFrame::Raised, QRect(146, 8, 300, 116), this);
    auto *icon = label("Image2", QString(), QRect(10, 8, 32, 32), top);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/corvanta-32.png")));
    auto *mark = label("Image3", QString(), QRect(234, 13, 56, 22), top);
    mark->setPixmap(makerMark());
    QLabel *version =
        label("Label1", tr("Corvanta  v.") + QString::fromLatin1(DisplayVersion), QRect(50, 14, 180, 20), top);
    version->setFont(verdana(10, true));
    label("Label2", tr("Copyright \u00a9 %1. All rights reserved.").arg(QString::fromLatin1(corvanta::Maker)),
          QRect(10, 48, 282, 16), top);
    label("Label3", tr("Corvanta is made and sold by %1 Software.").arg(QString::fromLatin1(corvanta::Maker)),
          QRect(10, 66, 282, 16), top);
    Label4 = new TClickLabel(
        QString::fromLatin1(WebSite), [this] { Label4Click(); }, top);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(10, 88, 282, 16);
    Label4->setToolTip(tr("Visit the %1 website").arg(QString::fromLatin1(corvanta::Maker)));

    auto *donation = new FillPanel(DonationColour, this);
    donation->setObjectName(QStringLiteral("Panel2"));
    donation->setGeometry(146, 130, 300, 40);
    Label5 = new TClickLabel(
        QStringLiteral("M a k e   a   d i f f e r e n c e\n"
                       "M a k e   a   d o n a t i o n   t o d a y"),
        [this] { Label5Click(); }, donation);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(0, 0, 300, 40);
    Label5->setAlignment(Qt::AlignCenter);

    QFrame *legal = panel("Panel3", QFrame::Raised, QRect(146, 176, 300, 94), this);
    QLabel *notice = label("Label6",
                           tr("This program is protected by copyright law\n"
                              "and international treaties. Copying it or\n"
                              "passing it on, in whole or in part, without\n"
                              "the permission of the rights holder is not\n"
                              "allowed and may lead to civil and criminal\n"
                              "penalties as far as the law allows."),
                           legal->contentsRect(), legal);
    notice->setAlignment(Qt::AlignCenter);
    notice->setFont(verdana(7));

    for (const auto &[name, y] : {std::pair{"Bevel1", 276}, std::pair{"Bevel2", 279}}) {
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        line->setGeometry(0, y, 454, 2);
    }
    // This colour lasts only until FormCreate replaces it at the end of the constructor. The strip
    // must be made before the buttons: later siblings are stacked on top, so a strip made after
    // them would cover them.
    auto *strip = new FillPanel(QColor(147, 167, 183), this);
    Shape1 = strip;
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 282, 454, 39);

    // Captions are marked by QT_TRANSLATE_NOOP at the calls and looked up here; the context must
    // be the same in both places, or the translation is not found. Lefts of 8, 166 and 324 with a
    // width of 122 give gaps of 36 and outer margins of 8.
    const auto button = [this](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QCoreApplication::translate("AboutForm", caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, ButtonTop, 122, 25);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one.
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QT_TRANSLATE_NOOP("AboutForm", "Corvanta website"), 8);
    SpeedButton2 = button("SpeedButton2", QT_TRANSLATE_NOOP("AboutForm", "Send an e-mail"), 166);
    SpeedButton3 = button("SpeedButton3", QT_TRANSLATE_NOOP("AboutForm", "Close this screen"), 324);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfAbout::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfAbout::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfAbout::SpeedButton3Click);

    // Centres on the parent's screen, not over its window; without a parent the primary screen
    // serves. For an area of 1920 by 1040 at the origin, (959, 519) less (226, 160) puts the box
    // at (733, 359).
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

// The cast holds because the constructor puts a FillPanel in Shape1; a change of that type must be
// matched here and in FormCreate.
QColor TfAbout::stripColor() const
{
    return static_cast<FillPanel *>(Shape1)->color();
}

void TfAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FormCreate();
}

// Runs at the end of construction and again on each palette change. It needs Shape1 and Label4 to
// exist, so the constructor calls it last. It sets the label's palette and not the dialog's, so it
// does not set off changeEvent again.
void TfAbout::FormCreate()
{
    // A button colour of 240 in each channel gives a strip of 233.
    static_cast<FillPanel *>(Shape1)->setColor(LightenColor(palette().color(QPalette::Button), -7));
    // The web address in the colour of an active title bar; the system's
    // highlight is the nearest a style offers.
    QPalette pal = Label4->palette();
    pal.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::Highlight));
    Label4->setPalette(pal);
}

void TfAbout::SpeedButton1Click()
{
    openAddress(webSiteUrl(), this);
}

void TfAbout::SpeedButton2Click()
{
    openAddress(generalMailUrl(), this);
}

// Ends the dialog as accepted, whereas Escape and the close box reject it.
void TfAbout::SpeedButton3Click()
{
    accept();
}

void TfAbout::Label4Click()
{
    SpeedButton1Click();
}

void TfAbout::Label5Click()
{
    openHelpTopic(QString::fromLatin1(helptopic::Welcome));
}

} // namespace corvanta
