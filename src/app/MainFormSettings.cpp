// The settings: read at start-up, written at close and when the settings
// dialog is applied, and the settings dialog itself.

#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "CorvantaVersion.h"

#include "app/CommandTable.h"
#include "app/AutoSaver.h"
#include "app/HintSwitch.h"
#include "app/RecoveryKeeper.h"
#include "app/SettingsStore.h"
#include "app/StatusPanels.h"
#include "texts/Translations.h"
#include "widgets/Theme.h"
#include "editor/NoteEditor.h"
#include "platform/ScreenFit.h"
#include "platform/ShellIntegration.h"
#include "platform/TrayIcon.h"
#include "tree/TreePane.h"

#include <utility>
#include <QCoreApplication>

namespace corvanta {
namespace {

// Where the window stands before anything is stored.
constexpr int DesignedTop = 106;
constexpr int DesignedLeft = 229;

} // namespace

void TMainForm::LoadSettings()
{
    // The options read at construction (a value that could not be used kept
    // its default) take effect.
    m_hints->setEnabled(m_options.ShowHint);
    m_rve->setSpacesInTab(m_options.SpacesInTab);
    m_rve->setListsAsYouType(m_options.ListsAsYouType);
    m_rve->setStrikeTicked(m_options.StrikeTickedItems);
    m_rve->setLinksTypedAddresses(m_options.LinkTypedAddresses);
    m_rve->setZoom(m_options.Zoom);
    applyTheme(Theme(m_options.Theme));
    action(Command(int(Command::Themesystem1) + m_options.Theme))->setChecked(true);
    action(Command(int(Command::Languagesystem1) + languageIndex(m_options.Language)))->setChecked(true);
    m_rve->setTabsInCode(m_options.TabsInCode);
    applySpelling(m_options);
    m_file->treePane()->resize(fittedSize(m_options.TreeSize, availableScreenAreas()));
    // A window that starts maximised gets its normal place and size all the
    // same: un-maximising brings them back.
    placeWindow();
    if (m_options.Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
        m_maximisedStart = MaximisedStart{pos(), {}};
    }
    m_tray->setMinimiseToTray(m_options.MinimiseToTray);
    m_file->recovery().configure(m_options.KeepRecoveryCopy, m_options.RecoveryIntervalSeconds);
    m_file->setIdleLockInterval(m_options.LockIdleMinutes * 60000);
    m_file->setKeepOwnOrder(m_options.KeepOwnOrder);
    m_file->autoSaver().configure(m_options.AutoSave, m_options.AutoSaveMinutes, m_options.AutoSaveOnFocusLoss);
}

void TMainForm::placeWindow()
{
    const WindowPlacement &stored = m_options.Placement;
    const QList<QRect> screens = availableScreenAreas();
    const QSize size = fittedSize(QSize(stored.Width.value_or(width()), stored.Height.value_or(height())), screens);
    const QRect frame(QPoint(stored.Left.value_or(DesignedLeft), stored.Top.value_or(DesignedTop)), size);
    move(reachablePosition(frame, screens));
    resize(frame.size());
}

Options TMainForm::presentState() const
{
    Options state = m_options;
    state.OpenFilename = m_file->document().fileName();
    state.Maximized = isMaximized();
    if (!state.Maximized) {
        // A window hidden behind the tray icon or minimised keeps its normal
        // place; Qt knows only its client area then, and the frame is the one
        // it had when last shown.
        const QRect frame =
            isVisible() && !isMinimized() ? frameGeometry() : normalGeometry().marginsAdded(m_normalFrame);
        state.Placement = {frame.top(), frame.left(), frame.width(), frame.height()};
        if (state.ViewMode == 0)
            state.HorizontalClientSize = size();
        else if (state.ViewMode == 1)
            state.VerticalClientSize = size();
    }
    state.TreePanelSize = m_file->treePane()->size();
    state.TreeSize = m_file->treePane()->size();
    state.Zoom = m_rve->zoom();
    findAllLayoutInto(state);
    return state;
}

void TMainForm::rememberNormalFrame()
{
    if (m_maximisedStart && isVisible() && isMaximized())
        m_maximisedStart->maximisedSize = size();
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // Before the window manager has framed the window the two are alike.
    if (frame == client)
        return;
    placeFrameAfterMaximisedStart();
    m_normalFrame = QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                             frame.bottom() - client.bottom());
}

void TMainForm::setShellIntegration(std::unique_ptr<ShellIntegration> shell)
{
    m_shell = std::move(shell);
}

void TMainForm::SaveSettings()
{
    if (!m_shell)
        m_shell = makeShellIntegration(QCoreApplication::applicationFilePath());
    // A desktop that refuses the entries is told about once; the settings are saved regardless.
    const QString shellFailure = m_shell->apply(m_options.AssocQvn, m_options.RunAtStartup);
    if (!shellFailure.isEmpty() && !m_shellFailureReported) {
        m_shellFailureReported = true;
        tellSettingsFailure(shellFailure);
    }
    if (!m_settings->save(presentState()))
        tellSettingsFailure(tr("The settings could not be saved in %1.").arg(m_settings->location()));
}

void TMainForm::tellSettingsFailure(const QString &text)
{
    // The window is activated again after the settings dialog, which clears
    // a plain hint: the message is read before anything else happens, and
    // the report stays in the status bar as the search's reports do.
    m_prompts->inform(QString::fromLatin1(corvanta::Caption), text);
    showReport(QLatin1Char(' ') + text);
}

SettingsChoices TMainForm::settingsChoices() const
{
    SettingsChoices choices = m_options;
    choices.SpacesInTab = m_rve->spacesInTab();
    return choices;
}

void TMainForm::applySettingsChoices(const SettingsChoices &choices)
{
    static_cast<SettingsChoices &>(m_options) = choices;
    m_hints->setEnabled(choices.ShowHint);
    m_rve->setSpacesInTab(choices.SpacesInTab);
    m_rve->setListsAsYouType(choices.ListsAsYouType);
    m_rve->setStrikeTicked(choices.StrikeTickedItems);
    m_rve->setLinksTypedAddresses(choices.LinkTypedAddresses);
    m_rve->setTabsInCode(choices.TabsInCode);
    applySpelling(choices);
    showSpellingProblem();
    m_file->recovery().configure(choices.KeepRecoveryCopy, choices.RecoveryIntervalSeconds);
    m_file->setIdleLockInterval(choices.LockIdleMinutes * 60000);
    m_file->setKeepOwnOrder(choices.KeepOwnOrder);
    m_file->autoSaver().configure(choices.AutoSave, choices.AutoSaveMinutes, choices.AutoSaveOnFocusLoss);
}

void TMainForm::Settings1Click()
{
    SettingsChoices choices = settingsChoices();
    if (!m_prompts->editSettings(choices))
        return;
    // The settings are the program's: every window takes them.
    for (TMainForm *window : ProgramWindows::instance().windows()) {
        window->applySettingsChoices(choices);
        window->m_tray->setMinimiseToTray(choices.MinimiseToTray);
        window->SetAlwaysOnTop(choices.AlwaysOnTop);
    }
    SaveSettings();
}

void TMainForm::placeFrameAfterMaximisedStart()
{
    // A window mapped maximised has no frame yet, and the window manager
    // takes its normal place for the client area's. Once the window has been
    // seen maximised and is back to another size, framed in its normal
    // state, the frame goes where it was meant to be. (Before the window
    // manager's word reaches Qt, the window may be reported normal at the
    // maximised size: that is not yet the un-maximised window.)
    if (!m_maximisedStart || !m_maximisedStart->maximisedSize.isValid() || size() == m_maximisedStart->maximisedSize)
        return;
    const QPoint wanted = std::exchange(m_maximisedStart, std::nullopt)->frame;
    if (frameGeometry().topLeft() != wanted)
        move(wanted);
}

} // namespace corvanta
