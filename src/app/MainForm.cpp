#include "app/MainForm.h"
#include "CorvantaVersion.h"

#include "app/CommandTable.h"
#include "app/MenuBarFocus.h"
#include "app/ProgramWindows.h"
#include "app/HintSwitch.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/StatusPanels.h"
#include "dialogs/DialogPrompts.h"
#include "dialogs/HelpWindow.h"
#include "editor/FormatControls.h"
#include "editor/Formatter.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "platform/ShellIntegration.h"
#include "platform/TrayIcon.h"
#include "tree/NotebookTreeView.h"
#include "tree/TreePane.h"
#include "widgets/ElidedLabel.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/MakerMark.h"
#include "widgets/TreeIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>
#include <QCoreApplication>

namespace corvanta {
namespace {

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

// The maker's mark reports clicks on itself.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TMainForm::TMainForm(const QStringList &parameters, QWidget *parent, Start start)
    : QMainWindow(parent),
      m_parameters(parameters),
      m_start(start),
      m_prompts(std::make_unique<DialogPrompts>(this)),
      m_settings(std::make_unique<SettingsStore>()),
      m_hints(new HintSwitch(this))
{
    m_file = std::make_unique<NotesFileController>(this, m_options);
    m_file->setPrompts(*m_prompts);
    m_file->setShowElsewhere([this](const QString &path) { return ProgramWindows::instance().showHolder(path, this); });
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("%1 / untitled.qvn").arg(QString::fromLatin1(corvanta::Caption)));
    // The settings come first: they name the file start-up opens, which is
    // read while the window is built.
    m_settings->load(m_options);
    // A window opened beside others takes the program's settings and recent
    // files as they are now, not as they were last written.
    if (const TMainForm *other = ProgramWindows::instance().windows().value(0)) {
        static_cast<SettingsChoices &>(m_options) = other->m_options;
        m_options.RecentFiles = other->m_options.RecentFiles;
    }
    ProgramWindows::instance().add(this);
    startReadingStartupFile();
    buildWindow();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The child widgets outlive this object's members by a moment; their
    // last focus and selection signals must not reach a half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    QObject::disconnect(m_file.get(), nullptr, this, nullptr);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    m_timer1.stop();
    ProgramWindows::instance().remove(this);
}

void TMainForm::setPrompts(std::unique_ptr<Prompts> prompts)
{
    m_prompts = std::move(prompts);
    m_file->setPrompts(*m_prompts);
}

QAction *TMainForm::action(const QString &name) const
{
    return m_commands->action(name);
}

QAction *TMainForm::action(Command command) const
{
    return m_commands->action(command);
}

NodeInfoPanel *TMainForm::infoPanel() const
{
    return m_file->notePane()->infoPanel();
}

QWidget *TMainForm::editorPanel() const
{
    return m_file->notePane()->editorPanel();
}

QWidget *TMainForm::headerStrip() const
{
    return m_file->treePane()->headerStrip();
}

void TMainForm::startReadingStartupFile()
{
    // The same choice FormShow makes, from the same parameters and options.
    const StartupDocument choice = startupDocument();
    if (choice.kind == StartupDocument::OpenFile) {
        // Posted to the window, which outlives the read: it waits for it.
        m_file->startReading(choice.path, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_startupOpen)
                        m_startupOpen->runNow();
                },
                Qt::QueuedConnection);
        });
    }
}

void TMainForm::FormCreate()
{
    // The options themselves were read from the settings at construction.
    m_options.HelpFile = programFolder() + QStringLiteral("corvanta.chm");
    // AlwaysExportPath stays empty: the text version goes beside the notes
    // file, never into the program's folder, which is often not writable.
    LoadSettings();
    ApplyViewLayout();
    applyFindAllLayout();
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    m_timer1.start();
}

void TMainForm::buildWindow()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);
    setWindowIcon(treeIcon(TreeIcon::OpenNotebook));

    m_commands = std::make_unique<CommandTable>(this, menuBar());
    m_menuBarFocus = new MenuBarFocus(menuBar());
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel2"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(m_commands->normalToolBar());
    topLayout->addWidget(m_commands->smallToolBar());
    topLayout->addStretch(1);
    topLayout->addWidget(m_commands->helpToolBar());
    m_commands->helpToolBar()->addWidget(buildAboutPicture());
    m_commands->smallToolBar()->hide();
    auto *topBar = new QToolBar(this);
    topBar->setObjectName(QStringLiteral("TopBar"));
    topBar->setMovable(false);
    topBar->setFloatable(false);
    topBar->addWidget(top);
    addToolBar(Qt::TopToolBarArea, topBar);

    m_file->buildPanes();
    // Each bar goes in above the ones before it.
    m_file->notePane()->setFormatToolBar(buildParagraphToolBar());
    m_file->notePane()->setFormatToolBar(buildFormatToolBar());
    m_rve = m_file->editor();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("BackPanel"));
    m_splitter->setHandleWidth(7);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setOpaqueResize(true);
    m_splitter->addWidget(m_file->treePane());
    m_splitter->addWidget(m_file->notePane());
    m_splitter->setStretchFactor(1, 1);
    auto *back = new QFrame(this);
    back->setFrameShape(QFrame::StyledPanel);
    auto *backLayout = new QVBoxLayout(back);
    backLayout->setContentsMargins(3, 3, 3, 3);
    backLayout->addWidget(m_splitter);
    setCentralWidget(back);
    buildFindAllDock();

    // Tab goes from the tree to the editor, then to the editor's toolbar.
    setTabOrder(m_file->treeView(), m_rve);
    setTabOrder(m_rve, m_rzMultiEdit1);
    setTabOrder(m_rzMultiEdit1, m_mmGradButton12);
    m_status = std::make_unique<StatusPanels>(statusBar());
    // At the bar's right end, beside the panels, where a narrow window still
    // shows it (the paragraph bar folds its end away).
    m_noteCounts = new ElidedLabel(QString(), statusBar());
    m_noteCounts->setObjectName(QStringLiteral("NoteCounts"));
    m_noteCounts->setToolTip(tr("Words and characters of the note, or of the selection"));
    m_noteCounts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addPermanentWidget(m_noteCounts);
    // One notification-area icon for the program, the first window's.
    m_tray = new TrayIcon(this, ProgramWindows::instance().isFirst(this));
    connectCommands();
    connectTree();
    connectRecentFiles();
    connectEditor();
    connectFormatting();
    connectAttachments();
    bindEnabledStates();
}

QWidget *TMainForm::buildAboutPicture()
{
    // Image1: the maker's mark at the right of the toolbars; a click shows the about box.
    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(makerMark());
    image1->setFixedSize(56, 22);
    image1->setCursor(Qt::PointingHandCursor);
    image1->setToolTip(tr("Notes kept in order, never lost"));
    image1->setStatusTip(image1->toolTip());
    image1->installEventFilter(new ClickFilter(this, [this] { AboutCorvanta1Click(); }));
    return image1;
}

QToolBar *TMainForm::buildFormatToolBar()
{
    m_toolBar2 = new QToolBar(this);
    m_toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar2->setIconSize(QSize(16, 16));
    m_toolBar2->addAction(action(Command::ToolButton18));
    m_toolBar2->addSeparator();
    m_rzMultiEdit1 = new QSpinBox(m_toolBar2);
    m_rzMultiEdit1->setObjectName(QStringLiteral("RzMultiEdit1"));
    m_rzMultiEdit1->setRange(0, 9999);
    m_rzMultiEdit1->setValue(10);
    m_rzMultiEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A box left empty counts as 0, which the size's check then brings up to
    // the smallest size, instead of going back to the size shown before.
    m_rzMultiEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_rzMultiEdit1->setFixedWidth(45);
    m_rzMultiEdit1->setToolTip(tr("Font size"));
    m_toolBar2->addWidget(m_rzMultiEdit1);
    m_toolBar2->addSeparator();
    for (Command command : {Command::btnBold, Command::btnItalic, Command::btnUnderline})
        m_toolBar2->addAction(action(command));
    m_mmGradButton12 = new ColorPickerButton(m_toolBar2);
    m_mmGradButton12->setToolTip(tr("Font colour"));
    m_toolBar2->addWidget(m_mmGradButton12);
    m_toolBar2->addSeparator();
    auto *alignments = new QActionGroup(this);
    alignments->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (Command command : {Command::btnLeft, Command::btnCenter, Command::btnRight, Command::btnJustify}) {
        QAction *button = action(command);
        alignments->addAction(button);
        m_toolBar2->addAction(button);
    }
    return m_toolBar2;
}

QToolBar *TMainForm::buildParagraphToolBar()
{
    // A row of its own under the formatting bar, which the note pane's width
    // already fills.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ParagraphToolBar"));
    bar->setIconSize(QSize(16, 16));
    m_paragraphKind = new QComboBox(bar);
    m_paragraphKind->setObjectName(QStringLiteral("ParagraphKind"));
    m_paragraphKind->setToolTip(tr("Paragraph kind"));
    m_paragraphKind->setFocusPolicy(Qt::NoFocus);
    for (const QString &kind : {tr("Normal text"), tr("Heading 1"), tr("Heading 2"), tr("Heading 3")})
        m_paragraphKind->addItem(kind);
    bar->addWidget(m_paragraphKind);
    bar->addSeparator();
    for (Command command : {Command::btnBullets, Command::btnNumbers, Command::btnChecklist})
        bar->addAction(action(command));
    bar->addSeparator();
    for (Command command : {Command::btnStrikeOut, Command::btnCode})
        bar->addAction(action(command));
    bar->addSeparator();
    bar->addAction(action(Command::btnTable));
    bar->addSeparator();
    m_checkProgress = new QLabel(bar);
    m_checkProgress->setObjectName(QStringLiteral("CheckProgress"));
    m_checkProgress->setToolTip(tr("Ticked items of the note's check lists"));
    bar->addWidget(m_checkProgress);
    bar->addSeparator();
    bar->addAction(action(Command::btnCodeBlock));
    m_codeLanguage = buildCodeLanguageBox(bar);
    bar->addWidget(m_codeLanguage);
    return bar;
}

void TMainForm::connectCommands()
{
    for (QAction *command : m_commands->actions())
        connect(command, &QAction::triggered, this, [this, command] { dispatch(command); });
}

void TMainForm::dispatch(QAction *sender)
{
    const CommandTable::Handler handler = m_commands->handlerOf(sender);
    QPointer<QAction> previous = std::exchange(m_sender, sender);
    (this->*handler)();
    m_sender = std::move(previous);
}

int TMainForm::senderTag() const
{
    return m_sender ? CommandTable::tagOf(m_sender) : 0;
}

bool TMainForm::event(QEvent *event)
{
    // Back from another window or a dialog: the commands that follow the
    // editor's focus come back with it.
    if (event->type() == QEvent::WindowActivate)
        refreshStatusKeepingReport();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate)
        rememberNormalFrame();
    // Hints go to the last status panel, not over the whole status bar.
    if (event->type() == QEvent::StatusTip) {
        ShowHintInStatus(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    // A window shown again after it was closed is one of the program's
    // again, with the tray icon if it is the first.
    ProgramWindows::instance().add(this);
    if (ProgramWindows::instance().isFirst(this))
        m_tray->setIconShown(true);
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    if (m_options.AlwaysOnTop)
        SetAlwaysOnTop(true);
    const StartupDocument choice = startupDocument();
    if (choice.kind == StartupDocument::OpenFile && m_file->isReading(choice.path)) {
        // The file opens at the end of its read or after the window's first
        // paint, whichever comes first: a large file opens behind a window
        // the user already sees, a small one before anything is painted.
        m_openingAtStartup = choice.path;
        showOpening(choice.path);
        m_startupOpen = new AfterFirstPaint(this, [this] {
            // A question asked on the way (a recovery copy, a damaged file)
            // still shows the file being opened behind it.
            openAtStartup(m_openingAtStartup);
            m_openingAtStartup.clear();
            finishShowing();
        });
        return;
    }
    if (choice.kind == StartupDocument::OpenFile)
        openAtStartup(choice.path);
    else if (!m_file->offerRecoveryCopy(Document::Untitled))
        NewCorvantaFile1Click();
    finishShowing();
}

StartupDocument TMainForm::startupDocument() const
{
    if (m_start == Start::NewDocument)
        return {};
    return chooseStartupDocument(m_parameters, m_options.OpenFilename, m_options.LoadLastTime);
}

bool TMainForm::isOpeningStartupFile() const
{
    return !m_openingAtStartup.isEmpty();
}

void TMainForm::finishShowing()
{
    RefreshStatus();
    // Typing goes where the user expects at once: into the shown note, or the tree.
    if (m_file->isEditing())
        m_rve->setFocus(Qt::ActiveWindowFocusReason);
    else
        m_file->treeView()->setFocus(Qt::ActiveWindowFocusReason);
    if (m_options.LoadMinimised)
        m_tray->minimise();
    showSpellingProblem();
}

void TMainForm::openAtStartup(const QString &path)
{
    // A refused file must never become the target of a later Save: start a
    // new untitled document instead.
    const QString consequence = QStringLiteral("A new document was started instead; the file has not been changed.");
    const auto outcome = LoadNotesFile(path, consequence);
    if (outcome == NotesFileController::OpenOutcome::Opened)
        return;
    NewCorvantaFile1Click();
    if (outcome == NotesFileController::OpenOutcome::Declined)
        m_prompts->inform(QString::fromLatin1(corvanta::Caption),
                          tr("%1 is damaged and was not opened. %2").arg(QDir::toNativeSeparators(path), consequence));
}

void TMainForm::FormClose()
{
    m_timer1.stop();
    m_file->close();
    // With other windows still open, the last one closed writes the
    // settings: its place, its view and its file are the next start's.
    ProgramWindows &windows = ProgramWindows::instance();
    const bool last = windows.isLast(this);
    const bool hadTheIcon = windows.isFirst(this);
    windows.remove(this);
    // The program's one tray icon goes on with the first window still open.
    m_tray->setIconShown(false);
    if (hadTheIcon && !windows.windows().isEmpty())
        windows.windows().front()->tray().setIconShown(true);
    if (last) {
        SaveSettings();
        closeHelpWindow();
    }
}

void TMainForm::NewWindow1Click()
{
    ProgramWindows::instance().openNew();
}

void TMainForm::ExitCorvanta1Click()
{
    close();
}

void TMainForm::SetAlwaysOnTop(bool on)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show(); // changing the flag hides the window
}

} // namespace corvanta
