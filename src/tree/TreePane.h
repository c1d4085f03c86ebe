#pragma once

#include <QFrame>

class QLabel;

namespace corvanta {

class NodeTreeModel;
class NotebookTreeView;

// The left side of the window: the header strip that stands for the whole
// notes file (RzPanel2) above the tree of notebooks and note pages (vst).
class TreePane : public QFrame {
    Q_OBJECT
public:
    TreePane(NodeTreeModel *model, QWidget *parent = nullptr);
    // Between the strip's picture and its caption, as between a node's
    // picture and its name.
    static constexpr int CaptionGap = 6;

    NotebookTreeView *view() const { return m_vst; }
    QWidget *headerStrip() const { return m_rzPanel2; }
    // The strip is drawn selected while the file's information is shown.
    void setHeaderStripSelected(bool selected);

signals:
    void headerStripClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_rzPanel2 = nullptr;
    NotebookTreeView *m_vst = nullptr;
};

} // namespace corvanta
