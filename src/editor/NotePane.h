#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QToolBar;

namespace corvanta {

class Node;
class NodeInfoPanel;
class NoteEditor;

// The right side of the window: the focused note page in the editor, or the
// information panel about the file or a notebook. It shows a node, stores the
// editor back into a node and knows whether a note is being edited; what to
// show when is the window's decision.
class NotePane : public QWidget {
    Q_OBJECT
public:
    explicit NotePane(QWidget *parent = nullptr);

    NoteEditor *editor() const { return m_rve; }
    NodeInfoPanel *infoPanel() const { return m_panel1Welcome; }
    QWidget *editorPanel() const { return m_panel1; }
    // The formatting toolbar goes above the editor.
    void setFormatToolBar(QToolBar *bar);

    // Loads a note page into the editor. False, with the reason in `error`,
    // when its body cannot be decoded: such a note must never be stored, so
    // its bytes stay exactly as they are.
    bool showNote(const Node *note, QString *error);
    // Shows the undecodable note's notice above the read-only editor.
    void showUnreadableNotice(const QString &error);
    // Selects `length` characters from `offset` in paragraph `paragraph` of
    // the shown note (a separator line or a picture counts as one character)
    // and scrolls them into view.
    void selectText(int paragraph, int offset, int length);
    // The notes that link to the note shown (backlinks), each named with the
    // notebooks above it; none hides the line.
    void showBacklinks(const QStringList &notes);
    QLabel *backlinksLine() const { return m_backlinks; }
    // Empties the editor (no note shown).
    void clear();
    // The editor's document and caret place into the node's record.
    void storeInto(Node *node) const;

    // Editing shows the editor writable; otherwise it is read-only and, when
    // `showInfo`, the information panel takes its place.
    void setEditing(bool editing, bool showInfo);

    void showFileInfo(const QString &fileName, bool modified, int notebooks, int notes);
    void showNotebookInfo(const Node *notebook);

private:
    // A notice above the read-only editor, in place of the note.
    void showNotice(const QString &text);
    QWidget *m_panel1 = nullptr;
    QLabel *m_noteNotice = nullptr;
    QLabel *m_backlinks = nullptr;
    NoteEditor *m_rve = nullptr;
    NodeInfoPanel *m_panel1Welcome = nullptr;
};

} // namespace corvanta
