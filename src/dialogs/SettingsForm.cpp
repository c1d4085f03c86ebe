/*
 * Builds the settings dialog from a SettingsChoices and reads one back from its controls. The
 * constructor adds the rows from top to bottom and gives each control an object name; choices()
 * later finds the check boxes by those names, so the two lists must agree. Number boxes are held
 * in members and checked as they are read, with m_initial supplying the value for an entry that is
 * out of range. Apply and Cancel just close the dialog with a result: nothing is stored or applied
 * here.
 */
#include "contracts/HelpTopics.h"
#include "CorvantaVersion.h"
#include "dialogs/BandedDialog.h"
#include "dialogs/HelpRouting.h"
#include "dialogs/SettingsForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace corvanta {
namespace {

// The number a box's text gives: a whole number from `min` to `max`, or
// `current` (an empty box counts as 0).
int wholeNumberFrom(const QString &text, int current, int min, int max)
{
    // Stays true for an empty box, where toInt() is not called and so cannot set it.
    bool ok = true;
    const int number = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
    // With a range of 0 to 60 and a current value of 10, "25" gives 25, an empty box 0 and "99"
    // 10. When `min` is above 0 an empty box is out of range and gives `current` as well.
    return ok && number >= min && number <= max ? number : current;
}

// A box for a whole number: digits only; the range is checked when applied.
QLineEdit *numberBox(const char *name, int value, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(63);
    // Nine digits at most keep the number within an int, as 999999999 is below 2147483647. The
    // pattern also allows no digits, so the box can be cleared while typing. The validator belongs
    // to the edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    return edit;
}

} // namespace

// `choices` fills the controls, and the copy in m_initial is kept for choices() to fall back on
// when a number is not usable.
TSettingsForm::TSettingsForm(const SettingsChoices &choices, QWidget *parent) : QDialog(parent), m_initial(choices)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(tr("%1 / Settings").arg(QString::fromLatin1(corvanta::Caption)));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);
    // The designed height, and room for the two rows of the recovery copy.
    constexpr int RecoveryRowsHeight = 52;
    constexpr int AutoSaveRowsHeight = 100;
    // 459 + 52 + 100 = 611 pixels high. This is the smallest size: the last line of the
    // constructor can just enlarge it, so a layout that wants 320 by 700 gets that, while one that
    // wants 250 by 700 gets 289 by 700.
    setFixedSize(289, 459 + RecoveryRowsHeight + AutoSaveRowsHeight);

    // Held as a callable member so that the folder question can be replaced without opening a real
    // file dialog. It gives an empty string when the user cancels, which MMButton3Click() takes as
    // no change.
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, tr("Choose a directory to store the files in"),
                                                 QDir::rootPath());
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(buildBanner(), 0, Qt::AlignHCenter);

    m_options = new QFrame(this);
    m_options->setObjectName(QStringLiteral("RzBorder1"));
    m_options->setFrameShape(QFrame::StyledPanel);
    // The frame needs this layout before the first addCheckBox() or addNumberRow(), because both
    // add to m_options->layout(). It has to be a box layout, as addNumberRow() casts it to one.
    // Rows appear in the order of the calls.
    auto *box = new QVBoxLayout(m_options);
    box->setSpacing(4);
    // The names are the keys by which choices() reads the boxes, so a name changed here must be
    // changed there too. Their numbers do not follow the order on screen.
    addCheckBox("RzCheckBox3", tr("Show mouse tooltips"), choices.ShowHint);
    addCheckBox("RzCheckBox1", tr("Load at startup"), choices.RunAtStartup);
    addCheckBox("RzCheckBox2", tr("Minimize to the system tray"), choices.MinimiseToTray);
    addCheckBox("RzCheckBox4", tr("Start minimized"), choices.LoadMinimised);
    addCheckBox("RzCheckBox5", tr("Always on top"), choices.AlwaysOnTop);
    addCheckBox("RzCheckBox6", tr("Associate .qvn files with Corvanta"), choices.AssocQvn);
    addCheckBox("RzCheckBox7", tr("Start with the last Corvanta file"), choices.LoadLastTime);
    addCheckBox("RzCheckBox8", tr("Create a .bak file before saving"), choices.AlwaysMakeBak);
    addCheckBox("RzCheckBox10", tr("Export a .txt file after saving, in:"), choices.AlwaysExportTxt);

    auto *folderRow = new QHBoxLayout;
    // Shown as it was given; when it is empty, the placeholder tells the user which folder is
    // meant.
    m_edit1 = new QLineEdit(choices.AlwaysExportPath, m_options);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setFixedWidth(212);
    m_edit1->setPlaceholderText(tr("the notes file's folder"));
    m_mmButton3 = new QPushButton(QStringLiteral("..."), m_options);
    m_mmButton3->setObjectName(QStringLiteral("MMButton3"));
    m_mmButton3->setFixedSize(24, m_edit1->sizeHint().height());
    connect(m_mmButton3, &QPushButton::clicked, this, &TSettingsForm::MMButton3Click);
    folderRow->addWidget(m_edit1);
    folderRow->addWidget(m_mmButton3);
    folderRow->addStretch(1);
    box->addLayout(folderRow);
    auto *label2 = new QLabel(tr("Warning: txt files can be slow and cannot be reloaded into Corvanta"), m_options);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    box->addWidget(label2);

    m_rzMultiEdit1 = numberBox("RzMultiEdit1", choices.SpacesInTab, m_options);
    addNumberRow("Label1", tr("Number of characters for tab"), m_rzMultiEdit1);

    addCheckBox("RecoveryCheckBox", tr("Keep a recovery copy of unsaved changes"), choices.KeepRecoveryCopy);
    m_recoveryInterval = numberBox("RecoveryInterval", choices.RecoveryIntervalSeconds, m_options);
    addNumberRow("RecoveryLabel", tr("Seconds between recovery copies"), m_recoveryInterval);
    // Disabling greys out the number but keeps its text, so choices() still reads it while the
    // recovery copy is off.
    const auto followRecoveryBox = [this](bool on) { m_recoveryInterval->setEnabled(on); };
    connect(checkBox(QStringLiteral("RecoveryCheckBox")), &QCheckBox::toggled, this, followRecoveryBox);
    // toggled fires just on a change, and the box was given its tick before the connection was
    // made, so the first state is set by hand. The spelling and automatic save rows below do the
    // same.
    followRecoveryBox(choices.KeepRecoveryCopy);
    addCheckBox("ListsAsYouTypeBox",
                tr("Start a list when a paragraph begins with *, -, 1., a., A., i. or I. and a space"),
                choices.ListsAsYouType);
    addCheckBox("StrikeTickedBox", tr("Strike through ticked check-list items"), choices.StrikeTickedItems);
    addCheckBox("LinkAddressesCheckBox", tr("Make typed web addresses links"), choices.LinkTypedAddresses);
    m_lockIdle = numberBox("LockIdleMinutes", choices.LockIdleMinutes, m_options);
    addNumberRow("LockIdleLabel", tr("Minutes idle before notes behind a password lock (0: never)"), m_lockIdle);
    addCheckBox("TabsInCodeCheckBox", tr("Tab in a code block inserts a tab, not spaces"), choices.TabsInCode);
    addCheckBox("OwnOrderCheckBox", tr("Keep my own order of notebooks and notes"), choices.KeepOwnOrder);
    addCheckBox("SpellingCheckBox", tr("Check spelling as you type"), choices.CheckSpelling);
    m_spellingLanguages = new QLineEdit(choices.SpellingLanguages, m_options);
    m_spellingLanguages->setObjectName(QStringLiteral("SpellingLanguages"));
    m_spellingLanguages->setPlaceholderText(tr("the system's"));
    m_spellingLanguages->setToolTip(tr("Dictionary names separated by commas, such as en_US, de_DE"));
    m_spellingLanguages->setFixedWidth(140);
    // Not a number, but the row of a label and an edit is the same; the text has no validator.
    addNumberRow("SpellingLanguagesLabel", tr("Spelling languages"), m_spellingLanguages);
    const auto followSpellingBox = [this](bool on) { m_spellingLanguages->setEnabled(on); };
    connect(checkBox(QStringLiteral("SpellingCheckBox")), &QCheckBox::toggled, this, followSpellingBox);
    followSpellingBox(choices.CheckSpelling);
    addCheckBox("AutoSaveCheckBox", tr("Save the notes file automatically"), choices.AutoSave);
    m_autoSaveMinutes = numberBox("AutoSaveMinutes", choices.AutoSaveMinutes, m_options);
    addNumberRow("AutoSaveLabel", tr("Minutes between automatic saves"), m_autoSaveMinutes);
    QCheckBox *onFocusLoss = addCheckBox("AutoSaveFocusCheckBox", tr("Also save when Corvanta loses the focus"),
                                         choices.AutoSaveOnFocusLoss);
    // The second box has no member of its own, so its pointer is captured by value; a reference to
    // the local would dangle once the constructor returns. A disabled box keeps its tick, so
    // choices() can give AutoSaveOnFocusLoss as true with AutoSave false.
    const auto followAutoSaveBox = [this, onFocusLoss](bool on) {
        m_autoSaveMinutes->setEnabled(on);
        onFocusLoss->setEnabled(on);
    };
    connect(checkBox(QStringLiteral("AutoSaveCheckBox")), &QCheckBox::toggled, this, followAutoSaveBox);
    followAutoSaveBox(choices.AutoSave);
    m_earlierVersions = numberBox("EarlierVersions", choices.EarlierVersions, m_options);
    addNumberRow("EarlierVersionsLabel", tr("Earlier versions kept of each file (0: none)"), m_earlierVersions);
    // The stretch of 1 gives spare height to the options, so that the banner, line and button
    // strip keep theirs.
    layout->addWidget(m_options, 1);
    m_options->setContentsMargins(4, 0, 4, 0);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    layout->addWidget(buildButtonStrip());
    // The settings added to the designed ones, and the longer texts of other
    // languages, make the dialog larger than designed rather than cut off.
    setFixedSize(size().expandedTo(layout->sizeHint()));
}

// Adds a box at the bottom of the options frame, which owns it. The box is returned for callers
// that need it at once; others look it up again with checkBox().
QCheckBox *TSettingsForm::addCheckBox(const char *name, const QString &text, bool checked)
{
    auto *check = new QCheckBox(text, m_options);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    m_options->layout()->addWidget(check);
    return check;
}

// Puts a label and an edit made by the caller on one row at the bottom of the options. The label
// takes the spare width, which lines the edits up at the right edge, and as its buddy the edit
// gets the focus from a mnemonic in the label text.
void TSettingsForm::addNumberRow(const char *labelName, const QString &text, QLineEdit *edit)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(text, m_options);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(edit);
    row->addWidget(label, 1);
    row->addWidget(edit);
    // QLayout itself has no addLayout(), hence the cast. It is not checked at run time, so
    // m_options must keep a box layout.
    static_cast<QBoxLayout *>(m_options->layout())->addLayout(row);
}

// Paints the title strip into a pixmap rather than using a picture file, so its text can be
// translated.
QWidget *TSettingsForm::buildBanner()
{
    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Sunken);
    auto *panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    const qreal ratio = 2.0;
    // 544 by 100 real pixels for an area of 272 by 50, which keeps the text sharp on dense
    // screens. Once the device pixel ratio is set, the painter works in the 272 by 50 units used
    // below.
    QPixmap banner(QSize(272, 50) * ratio);
    banner.setDevicePixelRatio(ratio);
    QPainter p(&banner);
    QLinearGradient fade(0, 0, 272, 0);
    fade.setColorAt(0, QColor(0x6f, 0x86, 0xa0));
    fade.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, 272, 50), fade);
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    // White is readable here because the title starts at the left, the dark end of the fade; a
    // long translation runs towards the white end.
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 0, 260, 50), Qt::AlignVCenter | Qt::AlignLeft, tr("Settings"));
    // Painting is ended before the pixmap is handed to the label, as a pixmap should not be copied
    // while a painter is active on it.
    p.end();
    auto *image1 = new QLabel(panel1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(banner);
    image1->setFixedSize(272, 50);
    panelLayout->addWidget(image1);
    return panel1;
}

// Sets m_shape1, which showEvent() uses unchecked, so the constructor has to call this before the
// dialog is shown.
QWidget *TSettingsForm::buildButtonStrip()
{
    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setFixedHeight(42);
    m_shape1->setAutoFillBackground(true);
    auto *strip = new QHBoxLayout(m_shape1);
    // 42 pixels less 9 above and 9 below leave 24, the height of the help button.
    strip->setContentsMargins(7, 9, 7, 9);
    auto *help = new QPushButton(QStringLiteral("?"), m_shape1);
    help->setObjectName(QStringLiteral("MMButton4"));
    help->setFixedSize(24, 24);
    help->setToolTip(tr("Help"));
    connect(help, &QPushButton::clicked, this, &TSettingsForm::MMButton4Click);
    m_mmButton1 = new QPushButton(tr("Apply"), m_shape1);
    m_mmButton1->setObjectName(QStringLiteral("MMButton1"));
    // Enter in one of the edits presses Apply, since QDialog passes the key to its default button.
    m_mmButton1->setDefault(true);
    connect(m_mmButton1, &QPushButton::clicked, this, &TSettingsForm::MMGradButton2Click);
    m_mmButton2 = new QPushButton(tr("Cancel"), m_shape1);
    m_mmButton2->setObjectName(QStringLiteral("MMButton2"));
    connect(m_mmButton2, &QPushButton::clicked, this, &TSettingsForm::btnBoldClick);
    strip->addWidget(help);
    strip->addStretch(1);
    strip->addWidget(m_mmButton1);
    strip->addWidget(m_mmButton2);
    return m_shape1;
}

void TSettingsForm::showEvent(QShowEvent *event)
{
    // The button strip a shade darker than the window.
    QPalette palette = m_shape1->palette();
    // The shade is worked out from the Button colour and stored as the Window colour, which
    // autoFillBackground paints. As Button itself is left alone, showing the dialog again gives
    // the same shade and not a darker one each time.
    palette.setColor(QPalette::Window, LightenColor(palette.color(QPalette::Button), -9));
    m_shape1->setPalette(palette);
    QDialog::showEvent(event);
}

// Searches the dialog's children at any depth, so boxes inside the options frame are found. Gives
// null for a name that no check box has.
QCheckBox *TSettingsForm::checkBox(const QString &objectName) const
{
    return findChild<QCheckBox *>(objectName);
}

// Reads the controls as they stand, whether or not the dialog was accepted, so the caller has to
// look at the result first. A number out of range is replaced by its initial value without a
// message to the user.
SettingsChoices TSettingsForm::choices() const
{
    // The box is used without a null test: a name that does not match one given in the constructor
    // would crash here.
    const auto checked = [this](const char *name) { return checkBox(QString::fromLatin1(name))->isChecked(); };
    SettingsChoices result;
    result.ShowHint = checked("RzCheckBox3");
    result.RunAtStartup = checked("RzCheckBox1");
    result.MinimiseToTray = checked("RzCheckBox2");
    result.LoadMinimised = checked("RzCheckBox4");
    result.AlwaysOnTop = checked("RzCheckBox5");
    result.AssocQvn = checked("RzCheckBox6");
    result.LoadLastTime = checked("RzCheckBox7");
    result.AlwaysMakeBak = checked("RzCheckBox8");
    result.AlwaysExportTxt = checked("RzCheckBox10");
    result.AlwaysExportPath = m_edit1->text();
    // If 4 came in and the user leaves a number beyond the maximum, the result is 4 again, not the
    // nearest limit.
    result.SpacesInTab = wholeNumberFrom(m_rzMultiEdit1->text(), m_initial.SpacesInTab, SettingsChoices::MinSpacesInTab,
                                         SettingsChoices::MaxSpacesInTab);
    result.KeepRecoveryCopy = checked("RecoveryCheckBox");
    result.ListsAsYouType = checked("ListsAsYouTypeBox");
    result.StrikeTickedItems = checked("StrikeTickedBox");
    result.LinkTypedAddresses = checked("LinkAddressesCheckBox");
    result.TabsInCode = checked("TabsInCodeCheckBox");
    result.KeepOwnOrder = checked("OwnOrderCheckBox");
    result.CheckSpelling = checked("SpellingCheckBox");
    // Trimmed at both ends, so a box of spaces counts as empty; the spaces after commas inside the
    // list stay.
    result.SpellingLanguages = m_spellingLanguages->text().trimmed();
    result.RecoveryIntervalSeconds =
        wholeNumberFrom(m_recoveryInterval->text(), m_initial.RecoveryIntervalSeconds,
                        SettingsChoices::MinRecoveryInterval, SettingsChoices::MaxRecoveryInterval);
    // The lowest value is 0, so a cleared box is a valid answer here and means never, as the label
    // says. In the same way a cleared box for earlier versions below means none.
    result.LockIdleMinutes =
        wholeNumberFrom(m_lockIdle->text(), m_initial.LockIdleMinutes, 0, SettingsChoices::MaxLockIdleMinutes);
    result.AutoSave = checked("AutoSaveCheckBox");
    result.AutoSaveOnFocusLoss = checked("AutoSaveFocusCheckBox");
    result.AutoSaveMinutes = wholeNumberFrom(m_autoSaveMinutes->text(), m_initial.AutoSaveMinutes,
                                             SettingsChoices::MinAutoSaveMinutes, SettingsChoices::MaxAutoSaveMinutes);
    result.EarlierVersions =
        wholeNumberFrom(m_earlierVersions->text(), m_initial.EarlierVersions, 0, SettingsChoices::MaxEarlierVersions);
    return result;
}

// The Apply button's slot. It closes the dialog as accepted and leaves the controls as they are,
// so choices() can still be read after exec().
void TSettingsForm::MMGradButton2Click()
{
    accept();
}

// The Cancel button's slot. The edits are not undone in the controls, so choices() after a cancel
// still gives what was typed.
void TSettingsForm::btnBoldClick()
{
    reject();
}

void TSettingsForm::MMButton3Click()
{
    // An empty chooseFolder is treated like a cancelled choice: the folder already in the box
    // stays.
    const QString folder = chooseFolder ? chooseFolder() : QString();
    if (!folder.isEmpty())
        m_edit1->setText(QDir::toNativeSeparators(folder));
}

// Opens a fixed topic directly, as this form derives from QDialog and not from BandedDialog with
// its own help topic.
void TSettingsForm::MMButton4Click()
{
    openHelpTopic(QString::fromLatin1(helptopic::Settings));
}

} // namespace corvanta
