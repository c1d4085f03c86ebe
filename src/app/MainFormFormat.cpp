// Formatting and insertions, which hand the work to the editor's Formatter
// and Insertions; the search, export and printing, which the open file's
// controller runs.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "editor/FormatControls.h"
#include "editor/Formatter.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ElidedLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QSpinBox>

namespace corvanta {

// Joins the formatting controls to the editor in both directions. A command or control changes the
// note through the Formatter, the Insertions or the editor itself, as long as the note is being
// edited; the editor's caret signals then bring the buttons, boxes and marks back in line with the
// text. connectFormatting builds the helpers first, since the slots it connects and calls at its
// end use them. The word counts wait for a pause timer, and export, printing and search pass
// straight to the open file's controller.
void TMainForm::connectFormatting()
{
    m_formatter = std::make_unique<Formatter>(*m_rve);
    m_insertions = std::make_unique<Insertions>(*m_rve);
    FormatControlSet controls;
    controls.flagItems = {action(Command::Bold1), action(Command::Italic1), action(Command::Underline1)};
    controls.flagButtons = {action(Command::btnBold), action(Command::btnItalic), action(Command::btnUnderline)};
    controls.sizeBox = m_rzMultiEdit1;
    controls.colour = m_mmGradButton12;
    controls.alignButtons = {action(Command::btnLeft), action(Command::btnCenter), action(Command::btnRight),
                             action(Command::btnJustify)};
    // Has to exist before rveCurTextStyleChanged and rveCurParaStyleChanged first run, as both use
    // it without a test.
    m_formatControls = std::make_unique<FormatControls>(controls);
    m_mmGradButton12->setColourChooser([this](const QColor &initial) { return m_prompts->chooseColour(initial); });
    connect(m_mmGradButton12, &QToolButton::clicked, this, &TMainForm::MMGradButton12Click);
    // A size below the range is corrected once the typing is done. Enter
    // in the box gives the keys back to the note, where the size applies to
    // what is typed next when nothing was selected.
    connect(m_rzMultiEdit1, &QSpinBox::editingFinished, this, [this] {
        // A value that changes while the controls are being updated comes from the caret's style,
        // not from the user, and must not be applied back to the text.
        if (m_formatControls->updating() || !m_file->isEditing() || m_rzMultiEdit1->isReadOnly())
            return;
        // True marks the typing as finished; RzMultiEdit1Change passes false for the same box
        // while it goes on. An empty result applies nothing.
        if (const auto size = m_formatControls->sizeToApply(true))
            m_formatter->apply(StyleConversion::withSize(*size));
        // editingFinished also comes when the box loses the focus. The box still has it only after
        // Enter, so a click on another control does not have the focus pulled away to the note.
        if (m_rzMultiEdit1->hasFocus())
            m_rve->setFocus();
    });
    connect(m_rve, &NoteEditor::caretTextStyleChanged, this, &TMainForm::rveCurTextStyleChanged);
    connect(m_rve, &NoteEditor::caretParaStyleChanged, this, &TMainForm::rveCurParaStyleChanged);
    connect(m_rve, &NoteEditor::listStateChanged, this, &TMainForm::showCaretParagraphKind);
    connect(m_rve, &QTextEdit::cursorPositionChanged, this, &TMainForm::showCaretParagraphKind);
    // The index in the box is used as the heading level itself, here and in
    // showCaretParagraphKind, so the order of the entries matters. activated comes from the user's
    // choice, not from setCurrentIndex.
    connect(m_paragraphKind, &QComboBox::activated, this, [this](int level) {
        if (m_file->isEditing())
            m_rve->applyHeading(level);
        m_rve->setFocus();
    });
    // Starting a running timer begins its wait again, so a burst of changes leads to one count:
    // keys at 0, 100 and 200 ms are followed by a single timeout at about 500 ms.
    m_pauseTimer = new QTimer(this);
    m_pauseTimer->setSingleShot(true);
    m_pauseTimer->setInterval(300);
    connect(m_pauseTimer, &QTimer::timeout, this, &TMainForm::showCheckProgress);
    connect(m_pauseTimer, &QTimer::timeout, this, &TMainForm::showNoteCounts);
    connect(m_rve, &NoteEditor::noteChanged, m_pauseTimer, qOverload<>(&QTimer::start));
    connect(m_rve, &QTextEdit::selectionChanged, m_pauseTimer, qOverload<>(&QTimer::start));
    connect(m_rve, &NoteEditor::loaded, m_pauseTimer, qOverload<>(&QTimer::start));
    connect(m_rve, &NoteEditor::listStateChanged, this, &TMainForm::showCheckProgress);
    connect(m_rve, &NoteEditor::loaded, this, &TMainForm::showCheckProgress);
    // No signal has come yet, so the controls are set once by hand to match the caret.
    rveCurTextStyleChanged();
    rveCurParaStyleChanged();
    showCaretParagraphKind();
    showCheckProgress();
}

void TMainForm::showCheckProgress()
{
    // With 5 items and 2 ticked the label reads "2 of 5 done"; a note without items leaves it
    // empty rather than showing "0 of 0".
    const NoteEditor::CheckCount count = m_rve->checkCount();
    m_checkProgress->setText(count.items ? tr("%1 of %2 done").arg(count.ticked).arg(count.items) : QString());
}

namespace {

QString wordsText(qsizetype count)
{
    // Only exactly one takes the singular, so an empty note gives "0 words". QLocale groups larger
    // numbers in the user's manner.
    return count == 1 ? TMainForm::tr("1 word") : TMainForm::tr("%1 words").arg(QLocale().toString(count));
}

QString wordsAndCharacters(const TextCounts &counts)
{
    const QString characters = counts.characters == 1
        ? TMainForm::tr("1 character")
        : TMainForm::tr("%1 characters").arg(QLocale().toString(counts.characters));
    return TMainForm::tr("%1, %2").arg(wordsText(counts.words), characters);
}

} // namespace

void TMainForm::showNoteCounts()
{
    // Counted after a pause in typing or selecting, never on every key.
    if (!m_file->isEditing() || m_file->isLocked()) {
        // Clearing the label keeps the counts of the note shown before from standing beside a
        // locked or uneditable one.
        m_noteCounts->clear();
        return;
    }
    const NoteEditor::NoteCounts counts = m_rve->textCounts();
    // Characters decide, not words, so a selection holding no whole word is still reported. Three
    // words of 17 characters in a note of 250 words read "Selected: 3 words, 17 characters (of 250
    // words)".
    if (counts.selection.characters > 0)
        m_noteCounts->setText(
            tr("Selected: %1 (of %2)").arg(wordsAndCharacters(counts.selection), wordsText(counts.note.words)));
    else
        m_noteCounts->setText(wordsAndCharacters(counts.note));
}

void TMainForm::showCaretParagraphKind()
{
    const std::optional<ListKind> list = m_rve->caretListKind();
    const std::pair<Command, ListKind> buttons[] = {{Command::btnBullets, ListKind::Bullet},
                                                    {Command::btnNumbers, ListKind::Decimal},
                                                    {Command::btnChecklist, ListKind::Check}};
    // Outside a list the optional is empty and equals none of the kinds, so all three buttons come
    // up unchecked; in a list at most one matches.
    for (const auto &[command, kind] : buttons)
        action(command)->setChecked(list == kind);
    const TextStyle &caret = m_rve->caretStyle();
    for (Command command : {Command::btnStrikeOut, Command::Strikethrough1})
        action(command)->setChecked(caret.has(ffStrikeOut));
    for (Command command : {Command::btnCode, Command::Inlinecode1})
        action(command)->setChecked(caret.has(ffCode));
    // Holds the box's signals back until the method ends: following the caret is not a choice of
    // heading.
    const QSignalBlocker quiet(m_paragraphKind);
    m_paragraphKind->setCurrentIndex(m_rve->caretHeading());
    showCaretCodeLanguage();
}

void TMainForm::rveCurTextStyleChanged()
{
    m_formatControls->showTextStyle(m_rve->caretStyle());
}

void TMainForm::rveCurParaStyleChanged()
{
    m_formatControls->showParaStyle(m_rve->caretParaStyle());
}

void TMainForm::btnBoldClick()
{
    if (m_file->isEditing())
        m_formatter->toggle(ffBold);
    // Runs even when nothing was toggled, so that a click without an editable note does not leave
    // the button pressed.
    rveCurTextStyleChanged(); // a click on a check button has changed its mark itself
}

void TMainForm::btnItalicClick()
{
    if (m_file->isEditing())
        m_formatter->toggle(ffItalic);
    rveCurTextStyleChanged();
}

void TMainForm::btnUnderlineClick()
{
    if (m_file->isEditing())
        m_formatter->toggle(ffUnderline);
    rveCurTextStyleChanged();
}

void TMainForm::MMGradButton1Click()
{
    if (m_file->isEditing())
        m_formatter->chooseFont(*m_prompts);
}

void TMainForm::MMGradButton20Click()
{
    if (m_file->isEditing())
        m_formatter->chooseTextColour(*m_prompts);
}

void TMainForm::MMGradButton12Click()
{
    if (m_file->isEditing())
        m_mmGradButton12->showMenu();
}

void TMainForm::MMGradButton12Change()
{
    // Without the updating test, showing the caret's colour in the button could apply that colour
    // to the text.
    if (!m_formatControls->updating() && m_file->isEditing())
        m_formatter->apply(StyleConversion::withColor(m_mmGradButton12->colour()));
}

void TMainForm::RzMultiEdit1Change()
{
    if (m_formatControls->updating() || !m_file->isEditing())
        return;
    // The number may be half typed here, so false is passed and an empty result leaves the text
    // alone; editingFinished settles the rest.
    if (const auto size = m_formatControls->sizeToApply(false))
        m_formatter->apply(StyleConversion::withSize(*size));
}

void TMainForm::ListClick()
{
    // One slot serves several commands. The sender's tag is cast to ListKind unchecked, so each
    // tag must be the number of a real kind.
    if (m_file->isEditing())
        m_rve->applyList(ListKind(senderTag()));
    showCaretParagraphKind(); // a click on a check button has changed its mark itself
}

void TMainForm::Tickitem1Click()
{
    if (m_file->isEditing())
        m_rve->toggleChecked();
}

void TMainForm::ListLevelClick()
{
    // Tag 1 raises the level by one; any other tag lowers it by one.
    if (m_file->isEditing())
        m_rve->changeListLevel(senderTag() == 1 ? 1 : -1);
}

void TMainForm::HeadingClick()
{
    // The tag is the heading level, on the same scale as the index of the paragraph box.
    if (m_file->isEditing())
        m_rve->applyHeading(senderTag());
}

void TMainForm::StrikethroughClick()
{
    if (m_file->isEditing())
        m_formatter->toggleStrikeOut();
    // Strikethrough and inline code have their marks set by showCaretParagraphKind, not through
    // the format controls, so that is the method to call after either.
    showCaretParagraphKind();
}

void TMainForm::InlinecodeClick()
{
    if (m_file->isEditing())
        m_formatter->toggleCode();
    showCaretParagraphKind();
}

void TMainForm::CodeblockClick()
{
    if (m_file->isEditing())
        m_rve->toggleCodeBlock();
    // Reaches the code block button too, by way of showCaretCodeLanguage.
    showCaretParagraphKind();
}

void TMainForm::btnLeftClick()
{
    // The tag picks the alignment, so the slot is not tied to the left button. The refresh below
    // undoes a mark the click changed without effect.
    if (m_file->isEditing())
        m_formatter->align(senderTag());
    rveCurParaStyleChanged();
}

void TMainForm::Notesbackgroundcolour1Click()
{
    if (m_file->isEditing())
        m_formatter->chooseBackground(*m_prompts);
}

void TMainForm::Inserttodaysdate1Click()
{
    if (m_file->isEditing())
        m_insertions->insertDate();
}

void TMainForm::Insertcurrenttime1Click()
{
    if (m_file->isEditing())
        m_insertions->insertTime();
}

void TMainForm::Insertdateandtime1Click()
{
    if (m_file->isEditing())
        m_insertions->insertTimeAndDate();
}

void TMainForm::Thin1Click()
{
    if (m_file->isEditing())
        m_insertions->insertSeparator(senderTag());
}

// The break line button drops the line menu itself.
void TMainForm::ToolButton11Click() {}

void TMainForm::Insertanimage1Click()
{
    if (!m_file->isEditing())
        return;
    const Document &doc = m_file->document();
    // An untitled document has only a placeholder for a name, so an empty string is passed instead
    // of something that looks like a path.
    m_insertions->choosePicture(*m_prompts, doc.isUntitled() ? QString() : doc.fileName());
}

void TMainForm::Insertatextfile1Click()
{
    if (m_file->isEditing())
        m_insertions->chooseTextFile(*m_prompts);
}

void TMainForm::Exportnotetoafile1Click()
{
    // From here down the commands go to the controller without the isEditing test that the
    // formatting commands make.
    m_file->exportFocusedNote();
}

void TMainForm::Exportall1Click()
{
    m_file->exportAll();
}

void TMainForm::Printersetup1Click()
{
    m_file->setUpPrinter();
}

void TMainForm::Printnote1Click()
{
    m_file->printFocusedNote();
}

void TMainForm::Search1Click()
{
    m_file->search();
}

void TMainForm::Findnext1Click()
{
    m_file->findNext();
}

void TMainForm::SearchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord)
{
    m_file->searchNotes(text, startNode, matchCase, wholeWord);
}

} // namespace corvanta
