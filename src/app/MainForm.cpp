#include "app/MainForm.h"

#include "app/Startup.h"
#include "app/StatusPanels.h"
#include "tree/NodeTreeModel.h"
#include "tree/TreeIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvanta {
namespace {

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

} // namespace

TMainForm::TMainForm(const QStringList &parameters, QWidget *parent)
    : QMainWindow(parent), m_parameters(parameters), m_prompts(std::make_unique<DialogPrompts>(this))
{
    setWindowTitle(QStringLiteral("Kelu - Corvanta / untitled.qvn"));
    buildWindow();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::setPrompts(std::unique_ptr<Prompts> prompts)
{
    m_prompts = std::move(prompts);
}

void TMainForm::FormCreate()
{
    m_options = Options{};
    m_options.HelpFile = programFolder() + QStringLiteral("corvanta.chm");
    m_options.AlwaysExportPath = programFolder();
    m_doc.NoteCount = 0;
    m_doc.NotebookCount = 0;
    m_doc.NoteEditing = false;
    m_doc.Modified = false;
    m_doc.FileName = Document::Untitled;
    LoadSettings();
    resize(m_options.ViewMode == 0 ? m_options.HorizontalClientSize : m_options.VerticalClientSize);
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    m_timer1.start();
}

void TMainForm::buildWindow()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);

    m_model = new NodeTreeModel(this);
    m_model->setTree(&m_doc.tree);

    m_rve = new QTextEdit(this);
    m_rve->setReadOnly(true);
    m_rve->setObjectName(QStringLiteral("rve"));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("BackPanel"));
    m_splitter->setHandleWidth(7);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(buildTreePanel());
    m_splitter->addWidget(m_rve);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({232, 400});
    setCentralWidget(m_splitter);

    m_status = std::make_unique<StatusPanels>(statusBar());
    statusBar()->setSizeGripEnabled(true);
}

QWidget *TMainForm::buildTreePanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("vstPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *strip = new QWidget(panel);
    strip->setObjectName(QStringLiteral("RzPanel2"));
    strip->setFixedHeight(20);
    strip->setAutoFillBackground(true);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    stripLayout->setSpacing(4);
    auto *picture = new QLabel(strip);
    picture->setPixmap(treeIcon(TreeIcon::OpenNotebook).pixmap(16, 16));
    m_headerStrip = new QLabel(QStringLiteral("      Corvanta").trimmed(), strip);
    stripLayout->addWidget(picture);
    stripLayout->addWidget(m_headerStrip, 1);
    layout->addWidget(strip);

    m_vst = new QTreeView(panel);
    m_vst->setObjectName(QStringLiteral("vst"));
    m_vst->setHeaderHidden(true);
    m_vst->setModel(m_model);
    m_vst->setUniformRowHeights(true);
    m_vst->setFrameShape(QFrame::NoFrame);
    m_vst->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vst->header()->setStretchLastSection(true);
    connect(m_vst, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index)) {
            node->expanded = true;
            m_model->nodeChanged(node);
        }
    });
    connect(m_vst, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index)) {
            node->expanded = false;
            m_model->nodeChanged(node);
        }
    });
    layout->addWidget(m_vst, 1);
    return panel;
}

void TMainForm::showEvent(QShowEvent *event)
{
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
    const StartupDocument choice =
        chooseStartupDocument(m_parameters, m_doc.FileName, m_options.LoadLastTime);
    if (choice.kind == StartupDocument::OpenFile)
        openAtStartup(choice.path);
    else
        NewCorvantaFile1Click();
    RefreshStatus();
    if (m_options.LoadMinimised)
        showMinimized();
}

void TMainForm::openAtStartup(const QString &path)
{
    const LoadError error = LoadNotesFile(path);
    if (!error) {
        m_doc.FileName = path;
        return;
    }
    // The refused file must never become the target of a later Save: start a
    // new untitled document and say why.
    NewCorvantaFile1Click();
    m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                      QStringLiteral("%1 could not be opened.\n\n%2\n\nA new document was started instead; "
                                     "the file has not been changed.")
                          .arg(QDir::toNativeSeparators(path), error.message));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    m_timer1.stop();
    SaveSettings();
}

void TMainForm::LoadSettings()
{
    // The stored settings arrive with the settings store; the defaults stand until then.
}

void TMainForm::SaveSettings()
{
    // The stored settings arrive with the settings store.
}

void TMainForm::SetAlwaysOnTop(bool on)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show(); // changing the flag hides the window
}

LoadError TMainForm::LoadNotesFile(const QString &fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedNotes notes = readNotesFile(fileName);
    QApplication::restoreOverrideCursor();
    if (notes.error)
        return notes.error;
    Node *focus = notes.focus;
    m_doc.InTreeWalk = true;
    m_model->setTree(nullptr);
    m_doc.adopt(std::move(notes));
    m_model->setTree(&m_doc.tree);
    showTree(focus);
    m_doc.InTreeWalk = false;
    return {};
}

void TMainForm::showTree(Node *focus)
{
    m_doc.tree.forEach([this](Node *node) {
        if (node->expanded && node->childCount() > 0)
            m_vst->setExpanded(m_model->indexOf(node), true);
    });
    if (focus)
        m_vst->setCurrentIndex(m_model->indexOf(focus));
}

void TMainForm::NewCorvantaFile1Click()
{
    m_doc.FileName = Document::Untitled;
    m_rve->clear();
    m_doc.Modified = false;
    m_model->setTree(nullptr);
    Node *note = m_doc.makeStarterNodes();
    m_model->setTree(&m_doc.tree);
    showTree(note);
    RefreshStatus();
}

Node *TMainForm::focusedNode() const
{
    return m_model->nodeAt(m_vst->currentIndex());
}

void TMainForm::RefreshStatus()
{
    setWindowTitle(QStringLiteral("Kelu - Corvanta / ") + QFileInfo(m_doc.FileName).fileName());
    m_status->setText(StatusPanels::Notebooks, StatusPanels::notebooksText(m_doc.NotebookCount));
    m_status->setText(StatusPanels::Notes, StatusPanels::notesText(m_doc.NoteCount));
    m_status->setText(StatusPanels::Clock, StatusPanels::clockText(QDateTime::currentDateTime()));
    m_status->setText(StatusPanels::Message, m_doc.Modified ? QStringLiteral(" Modified") : QString());
}

void TMainForm::Timer1Timer()
{
    m_status->setText(StatusPanels::Clock, StatusPanels::clockText(QDateTime::currentDateTime()));
}

} // namespace corvanta
