/*
 * Shows the text search dialog and carries its choices in and out; the search itself is left to
 * the caller. ShowSearchForm() creates the form, fills it with setChoices(), runs it and reads
 * choices() back before deleting it. The buttons and the Enter key end in done() with a result
 * code, which exec() returns. The controls are placed by fixed coordinates in a window of fixed
 * size, without a layout.
 */
#include "dialogs/SearchForm.h"
#include "CorvantaVersion.h"

#include "dialogs/DynaMess.h"
#include "widgets/FillPanel.h"
#include "widgets/ImageList.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace corvanta {
namespace {

constexpr int ClientWidth = 407;
constexpr int ClientHeight = 234;
constexpr int BandHeight = 41;
// 234 - 41 + 9 = 202: the band starts at 193 and the buttons sit 9 pixels below its top edge.
constexpr int ButtonTop = ClientHeight - BandHeight + 9;

// `geometry` is in the coordinates of `parent`, which is the form and not the band the button
// appears on.
QPushButton *button(const QString &name, const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // Neither Enter nor Escape presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The three boxes differ just in `top`; the callers step it by 22, which leaves 2 pixels between
// boxes 20 high.
QCheckBox *checkBox(const QString &name, const QString &caption, int top, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(16, top, 300, 20);
    return box;
}

} // namespace

TSearchForm::TSearchForm(QWidget *parent) : BandedDialog(QPalette::Button, parent)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(tr("%1 / Text Search").arg(QString::fromLatin1(corvanta::Caption)));
    // A fixed border with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);

    Label2 = new QLabel(tr("Enter the text to search for in the box below then press the Search "
                           "button to start the search"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(16, 10, ClientWidth - 32, 34);
    Label1 = new QLabel(tr("Search for"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 52, 200, 16);
    MultiEdit1 = new QLineEdit(this);
    MultiEdit1->setObjectName(QStringLiteral("MultiEdit1"));
    MultiEdit1->setGeometry(16, 70, ClientWidth - 32, 22);
    CheckBox1 = checkBox(QStringLiteral("CheckBox1"), tr("Case sensitive"), 102, this);
    CheckBox2 = checkBox(QStringLiteral("CheckBox2"), tr("Whole word only"), 124, this);
    CheckBox3 = checkBox(QStringLiteral("CheckBox3"), tr("Start from the current note"), 146, this);
    Label1->setBuddy(MultiEdit1);

    // Must be made before the buttons: they are its siblings, and a later sibling is stacked above
    // an earlier one. Made after them, the band would cover them.
    auto *band = new FillPanel(QColor(), this); // shaded when shown
    Shape1 = band;
    setBand(band);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, ClientHeight - BandHeight, ClientWidth, BandHeight);

    MMButton4 = button(QStringLiteral("MMButton4"), QString(), QRect(8, ButtonTop, 24, 24), this);
    MMButton4->setIcon(imageList1(PictureIndex::Help));
    MMButton4->setIconSize(QSize(16, 16));
    MMButton4->setToolTip(tr("Help"));
    // Search spans 223 to 303 and Close 311 to 391, which leaves 8 pixels between them and the
    // same margin of 16 on the right as the text box has.
    Button1 = button(QStringLiteral("Button1"), tr("Search"), QRect(ClientWidth - 184, ButtonTop, 80, 23), this);
    Button3 = button(QStringLiteral("Button3"), tr("Close"), QRect(ClientWidth - 96, ButtonTop, 80, 23), this);
    connect(Button1, &QPushButton::clicked, this, &TSearchForm::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TSearchForm::Button3Click);
    connect(MMButton4, &QPushButton::clicked, this, &TSearchForm::MMButton4Click);

    // Centred on the screen the caller's window is on.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The size must be fixed by now, as rect() gives the half to step back. On a free area of 1920
    // by 1040 at the origin the centre is (959, 519), the form's own is (203, 116), and it goes to
    // (756, 403). With no screen the position is left to the window system.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    MultiEdit1->setFocus();
}

void TSearchForm::setChoices(const SearchChoices &choices)
{
    MultiEdit1->setText(choices.text);
    CheckBox1->setChecked(choices.matchCase);
    CheckBox2->setChecked(choices.wholeWord);
    CheckBox3->setChecked(choices.fromCurrent);
}

SearchChoices TSearchForm::choices() const
{
    // Filled by position, so the order here must follow the members of SearchChoices: text, case,
    // whole word, start.
    return {MultiEdit1->text(), CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
}

void TSearchForm::keyPressEvent(QKeyEvent *event)
{
    // A search window is left with Escape, as any dialog that only asks
    // for something to look up; the question box keeps Escape from
    // answering for the user.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        reject();
        return;
    }
    // Enter in the box or on a choice searches, as the text above the box
    // leads a user to expect; on one of the buttons it is that button's.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier; without masking it off, that key would fail
    // the test for no modifiers. Shift, Ctrl or Alt with Enter still goes on to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !qobject_cast<QPushButton *>(focusWidget())) {
        event->accept();
        Button1Click();
        return;
    }
    BandedDialog::keyPressEvent(event);
}

// Also called straight from keyPressEvent(), so Enter and the button give the same answer. An
// empty text is not held back here.
void TSearchForm::Button1Click()
{
    done(mrYes);
}

void TSearchForm::Button3Click()
{
    done(mrNo);
}

void TSearchForm::MMButton4Click()
{
    openHelp();
}

// `choices` is both input and output, and is written back whichever button closed the form. It
// stays as it was just when the form was destroyed during exec().
int ShowSearchForm(SearchChoices &choices, const QString &helpTopic, QWidget *parent)
{
    // On the heap and behind a QPointer because `parent` owns the form: if the parent is deleted
    // while exec() runs, the form goes with it and the pointer turns null. A form on the stack
    // would then be deleted by its parent although it was not allocated with new.
    QPointer<TSearchForm> form = new TSearchForm(parent);
    form->setChoices(choices);
    form->setHelpTopic(helpTopic);
    const int answer = form->exec();
    // The window may have been torn down while the dialog was up.
    if (!form)
        return mrCancel;
    // Must come before the delete, as the texts and ticks are read from the live controls.
    choices = form->choices();
    delete form;
    return answer;
}

} // namespace corvanta
