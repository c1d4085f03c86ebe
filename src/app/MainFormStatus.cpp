// Caption, status bar, clock and the enabled state of the commands.

#include "app/AutoSaver.h"
#include "app/CommandTable.h"
#include "CorvantaVersion.h"
#include "app/MainForm.h"
#include "app/MenuBarFocus.h"
#include "app/StatusPanels.h"
#include "widgets/ColorPickerButton.h"
#include "editor/NoteEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>

namespace corvanta {

void TMainForm::showCaptionFor(const QString &fileName)
{
    // The platform marks a modified document its own way ("*" here).
    const Document &doc = m_file->document();
    const QString protection = doc.isProtected() && doc.fileName() == fileName ? tr(" (protected)") : QString();
    const QString saving = doc.fileName() == fileName ? autoSaveState() : QString();
    setWindowTitle(tr("%1 / %2").arg(QString::fromLatin1(corvanta::Caption), QFileInfo(fileName).fileName()) +
                   protection + saving + QStringLiteral("[*]"));
}

QString TMainForm::autoSaveState() const
{
    const AutoSaver &saver = m_file->autoSaver();
    if (!saver.isOn() || m_file->document().isUntitled())
        return {};
    if (saver.isFailing())
        return tr(" (not saved automatically)");
    if (saver.lastSaved().isValid())
        return tr(" (saved automatically at %1)")
            .arg(QLocale().toString(saver.lastSaved().time(), QLocale::ShortFormat));
    return {};
}

void TMainForm::showOpening(const QString &fileName)
{
    // Until the file is open: its name, the time, and no counts yet.
    showCaptionFor(fileName);
    m_status->setText(StatusPanels::Notebooks, QString());
    m_status->setText(StatusPanels::Notes, QString());
    Timer1Timer();
    m_status->setText(StatusPanels::Message, tr(" Opening %1...").arg(QDir::toNativeSeparators(fileName)));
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
    m_status->setText(StatusPanels::Message, (doc.isModified() ? tr(" Modified") : QString()) + autoSaveState());
    // The window's activation and the editor's focus come through here
    // without a signal of their own; what did not change costs a comparison.
    showEnabledStates();
}

void TMainForm::bindEnabledStates()
{
    CommandStates &states = m_commands->states();
    states.follow(EnabledWhen::NoteEditing, [this](bool holds) {
        m_mmGradButton12->setEnabled(holds);
        m_rzMultiEdit1->setReadOnly(!holds);
    });
    states.follow(EnabledWhen::EditorFocus,
                  [this](bool holds) { m_commands->separatorSubmenu()->menuAction()->setEnabled(holds); });
    // Each input tells when it may have changed; the states whose input
    // kept its value are left alone.
    const auto show = [this] { showEnabledStates(); };
    connect(m_file.get(), &NotesFileController::modifiedChanged, this, show);
    connect(m_file.get(), &NotesFileController::editingChanged, this, show);
    connect(m_file.get(), &NotesFileController::focusedNodeChanged, this, show);
    connect(m_file.get(), &NotesFileController::countsChanged, this, show);
    connect(qApp, &QApplication::focusChanged, this, show);
    // Whether the caret is in a list item changes as it moves or as lists are made.
    connect(m_rve, &QTextEdit::cursorPositionChanged, this, show);
    connect(m_rve, &NoteEditor::listStateChanged, this, show);
    showEnabledStates();
}

void TMainForm::showEnabledStates()
{
    // The editor's signals while a note is switched tell of no state the
    // user is meant to see; the switch's end tells the one that stays.
    if (m_file->isSwitchingNotes())
        return;
    const Document &doc = m_file->document();
    const Node *focused = focusedNode();
    const int kind = focused ? focused->rec.Kind : -1;
    // While another window or a dialog is in front, the editor keeps the
    // window's focus: the commands follow that, not the screen's focus. A
    // menu bar opened by keys holds the focus for its menus only.
    const QWidget *focus = m_menuBarFocus->focusOwner(isActiveWindow() ? QApplication::focusWidget() : focusWidget());
    const bool editorFocus = m_file->isEditing() && focus == m_rve;
    CommandStates &states = m_commands->states();
    states.show(EnabledWhen::Modified, doc.isModified());
    states.show(EnabledWhen::NoteEditing, m_file->isEditing());
    states.show(EnabledWhen::EditorFocus, editorFocus);
    states.show(EnabledWhen::NoteFocused, kind == nkNote);
    states.show(EnabledWhen::NotebookFocused, kind == nkNotebook);
    states.show(EnabledWhen::ListItemFocus, editorFocus && m_rve->caretListKind());
    states.show(EnabledWhen::SiblingBefore, m_file->canShiftFocused(-1));
    states.show(EnabledWhen::SiblingAfter, m_file->canShiftFocused(1));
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
