// Caption, status bar, clock and the enabled state of the commands.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "widgets/ColorPickerButton.h"
#include "editor/NoteEditor.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>

namespace corvanta {
namespace {

// What a control's enabled state follows.
enum class EnabledWhen {
    Modified,
    NoteEditing,
    Selection,    // a note is edited and the editor holds a selection
    EditorFocus,  // a note is edited and the editor has the keyboard focus
    NoteFocused,  // the focused node is a note page
    NotebookFocused,
    NotebookFocusedOrTreeEmpty, // an empty tree must not be a dead end
};

struct EnabledRule {
    const char *control;
    EnabledWhen when;
};

const EnabledRule EnabledRules[] = {
    {"ToolButton2", EnabledWhen::Modified},
    {"ToolButton13", EnabledWhen::Modified},
    {"ToolButton8", EnabledWhen::NoteEditing},
    {"ToolButton9", EnabledWhen::NoteEditing},
    {"ToolButton10", EnabledWhen::NoteEditing},
    {"ToolButton11", EnabledWhen::NoteEditing},
    {"ToolButton23", EnabledWhen::NoteEditing},
    {"ToolButton15", EnabledWhen::NoteEditing},
    {"ToolButton21", EnabledWhen::NoteEditing},
    {"ToolButton22", EnabledWhen::NoteEditing},
    {"ToolButton33", EnabledWhen::NoteEditing},
    {"BoldKey", EnabledWhen::NoteEditing},
    {"ItalicKey", EnabledWhen::NoteEditing},
    {"UnderlineKey", EnabledWhen::NoteEditing},
    {"ToolButton18", EnabledWhen::Selection},
    {"btnBold", EnabledWhen::Selection},
    {"btnItalic", EnabledWhen::Selection},
    {"btnUnderline", EnabledWhen::Selection},
    {"Bold1", EnabledWhen::Selection},
    {"Italic1", EnabledWhen::Selection},
    {"Underline1", EnabledWhen::Selection},
    {"Changefont1", EnabledWhen::Selection},
    {"Fontcolour1", EnabledWhen::Selection},
    {"btnLeft", EnabledWhen::EditorFocus},
    {"btnCenter", EnabledWhen::EditorFocus},
    {"btnRight", EnabledWhen::EditorFocus},
    {"btnJustify", EnabledWhen::EditorFocus},
    {"Left1", EnabledWhen::EditorFocus},
    {"Centred1", EnabledWhen::EditorFocus},
    {"Rightjustify1", EnabledWhen::EditorFocus},
    {"Fulljustify1", EnabledWhen::EditorFocus},
    {"Notesbackgroundcolour1", EnabledWhen::EditorFocus},
    {"Insertdateandtime1", EnabledWhen::EditorFocus},
    {"Insertcurrenttime1", EnabledWhen::EditorFocus},
    {"Inserttodaysdate1", EnabledWhen::EditorFocus},
    {"Insertanimage1", EnabledWhen::EditorFocus},
    {"Insertatextfile1", EnabledWhen::EditorFocus},
    {"Printnote1", EnabledWhen::NoteFocused},
    {"Deleteselectednote1", EnabledWhen::NoteFocused},
    {"Renameselectednote1", EnabledWhen::NoteFocused},
    {"Renameselectednote2", EnabledWhen::NoteFocused},
    {"Deleteselectednote2", EnabledWhen::NoteFocused},
    {"Deleteselectedfolder1", EnabledWhen::NotebookFocused},
    {"Renameselectedfolder1", EnabledWhen::NotebookFocused},
    {"Addanewsubfolder1", EnabledWhen::NotebookFocused},
    {"Addanewfolder1", EnabledWhen::NotebookFocusedOrTreeEmpty},
    {"ToolButton3", EnabledWhen::NotebookFocusedOrTreeEmpty},
    {"ToolButton4", EnabledWhen::NotebookFocused},
    {"Addanewfolder2", EnabledWhen::NotebookFocusedOrTreeEmpty},
    {"Addanewsubnotebook1", EnabledWhen::NotebookFocused},
    {"Renameselectedfolder2", EnabledWhen::NotebookFocused},
    {"Deleteselectedfolder2", EnabledWhen::NotebookFocused},
};

} // namespace

void TMainForm::showCaptionFor(const QString &fileName)
{
    // The platform marks a modified document its own way ("*" here).
    setWindowTitle(QStringLiteral("Kelu - Corvanta / ") + QFileInfo(fileName).fileName() + QStringLiteral("[*]"));
}

void TMainForm::showOpening(const QString &fileName)
{
    // Until the file is open: its name, the time, and no counts yet.
    showCaptionFor(fileName);
    m_status->setText(StatusPanels::Notebooks, QString());
    m_status->setText(StatusPanels::Notes, QString());
    Timer1Timer();
    m_status->setText(StatusPanels::Message,
                      QStringLiteral(" Opening %1...").arg(QDir::toNativeSeparators(fileName)));
}

void TMainForm::showReport(const QString &text)
{
    m_report = text;
    m_status->setText(StatusPanels::Message, text);
}

void TMainForm::refreshStatusKeepingReport()
{
    // The window system gives the window back its activation, and with it
    // the focus, only after a dialog has closed, when the command that put
    // the dialog up may have reported already (a search that found
    // nothing): the report outlives these refreshes, and goes with the next
    // one that something done in the window makes.
    const bool keepReport = !m_report.isEmpty() && m_status->text(StatusPanels::Message) == m_report;
    RefreshStatus();
    if (keepReport && !isOpeningStartupFile())
        m_status->setText(StatusPanels::Message, m_report);
}

void TMainForm::RefreshStatus()
{
    if (isOpeningStartupFile()) {
        showOpening(m_openingAtStartup);
        return;
    }
    const Document &doc = m_file->document();
    showCaptionFor(doc.fileName());
    setWindowModified(doc.isModified());
    m_status->setText(StatusPanels::Notebooks, StatusPanels::notebooksText(doc.notebookCount()));
    m_status->setText(StatusPanels::Notes, StatusPanels::notesText(doc.noteCount()));
    m_status->setText(StatusPanels::Clock, StatusPanels::clockText(QDateTime::currentDateTime()));
    m_status->setText(StatusPanels::Message, doc.isModified() ? QStringLiteral(" Modified") : QString());
    const Node *focused = focusedNode();
    refreshEnabledStates(focused ? focused->rec.Kind : -1);
}

void TMainForm::refreshEnabledStates(int focusedKind)
{
    const Document &doc = m_file->document();
    const bool selection = m_file->isEditing() && m_rve->hasSelectedText();
    // While another window or a dialog is in front, the editor keeps the
    // window's focus: the commands follow that, not the screen's focus.
    const bool editorFocus =
        m_file->isEditing() && (isActiveWindow() ? m_rve->hasFocus() : focusWidget() == m_rve);
    const auto holds = [&](EnabledWhen when) {
        switch (when) {
        case EnabledWhen::Modified: return doc.isModified();
        case EnabledWhen::NoteEditing: return m_file->isEditing();
        case EnabledWhen::Selection: return selection;
        case EnabledWhen::EditorFocus: return editorFocus;
        case EnabledWhen::NoteFocused: return focusedKind == nkNote;
        case EnabledWhen::NotebookFocused: return focusedKind == nkNotebook;
        case EnabledWhen::NotebookFocusedOrTreeEmpty: return focusedKind == nkNotebook || doc.tree().isEmpty();
        }
        return false;
    };
    for (const EnabledRule &rule : EnabledRules)
        action(QString::fromLatin1(rule.control))->setEnabled(holds(rule.when));
    m_mmGradButton12->setEnabled(selection);
    m_rzMultiEdit1->setReadOnly(!selection);
    m_commands->separatorSubmenu()->menuAction()->setEnabled(editorFocus);
}

void TMainForm::Timer1Timer()
{
    m_status->setText(StatusPanels::Clock, StatusPanels::clockText(QDateTime::currentDateTime()));
}

void TMainForm::ShowHintInStatus(const QString &hint)
{
    // A hint may carry a short and a long form separated by '|'; the long one is shown.
    const QString longForm = hint.section(QLatin1Char('|'), -1);
    m_status->setText(StatusPanels::Message,
                      QLatin1Char(' ') + (longForm.isEmpty() ? m_file->document().fileName() : longForm));
}

} // namespace corvanta
