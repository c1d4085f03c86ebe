#pragma once

#include "app/Options.h"
#include "app/Prompts.h"
#include "document/Document.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <memory>

class QFrame;
class QLabel;
class QSplitter;
class QTextEdit;
class QTreeView;

namespace corvanta {

class NodeTreeModel;
class StatusPanels;

// The main window. It owns the document and the window's state, and its
// handlers (named after the control and the event) hand the work to the
// pieces that do it.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `parameters`: the command-line parameters, without the program itself.
    explicit TMainForm(const QStringList &parameters, QWidget *parent = nullptr);
    ~TMainForm() override;

    Document &document() { return m_doc; }
    Options &options() { return m_options; }
    QTreeView *vst() const { return m_vst; }
    QTextEdit *rve() const { return m_rve; }
    StatusPanels &statusPanels() { return *m_status; }
    NodeTreeModel &treeModel() { return *m_model; }
    void setPrompts(std::unique_ptr<Prompts> prompts);

    void FormShow();
    void LoadSettings();
    void SaveSettings();
    void SetAlwaysOnTop(bool on);
    // Replaces the document with the file's; on failure the document stays
    // as it was and the error says why.
    LoadError LoadNotesFile(const QString &fileName);
    void NewCorvantaFile1Click();
    void RefreshStatus();
    void Timer1Timer();
    Node *focusedNode() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void buildWindow();
    QWidget *buildTreePanel();
    // Shows the document's tree in the view: expanded states and focus.
    void showTree(Node *focus);
    void openAtStartup(const QString &path);

    QStringList m_parameters;
    Document m_doc;
    Options m_options;
    std::unique_ptr<Prompts> m_prompts;
    bool m_shown = false;

    NodeTreeModel *m_model = nullptr;
    QTreeView *m_vst = nullptr;
    QTextEdit *m_rve = nullptr;
    QSplitter *m_splitter = nullptr;
    QLabel *m_headerStrip = nullptr;
    std::unique_ptr<StatusPanels> m_status;
    QTimer m_timer1;
};

} // namespace corvanta
