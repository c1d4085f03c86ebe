#pragma once

#include "passes/NoteSearch.h"

#include <QRgb>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace corvanta {

class FindAllModel;

// A hit's colours, in the list and in the editor alike: fixed as a pair, so
// that the hit reads the same in a light theme and a dark one.
inline constexpr QRgb HitBackground = qRgb(255, 230, 120);
inline constexpr QRgb HitText = qRgb(0, 0, 0);

// What a Find all looks for, as the pane's box and options say.
struct FindAllRequest {
    QString text;
    SearchOptions options;
    bool inText = true;   // in the note pages' text
    bool inNames = false; // in the nodes' names
    bool subtree = false; // only under the focused notebook
};

// The Find all pane: the box, its options, the count, the hits grouped by
// node, and the replace controls. It asks for a search a moment after the
// user stops typing, and tells which hit was chosen; the search itself and
// every change to the notes are the controller's.
class FindAllPane : public QWidget {
    Q_OBJECT
public:
    FindAllPane(FindAllModel &model, QWidget *parent);

    FindAllRequest request() const;
    QString replacement() const;
    QTreeView *list() const { return m_list; }
    QLineEdit *box() const { return m_box; }

    // What the last search came to; `problem` (a pattern that does not
    // compile, one that runs too long) stands beside the box.
    void showCount(const QString &count, const QString &problem = {});
    // Puts the keys in the box, its text selected.
    void focusBox();

signals:
    void searchAsked();
    void hitChosen(const QModelIndex &index);
    void replaceAsked();
    void replaceInNoteAsked();
    void replaceAllAsked();
    // Escape in the pane.
    void closeAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *addOption(const QString &text, const char *name);

    FindAllModel &m_model;
    QLineEdit *m_box;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regex;
    QCheckBox *m_inText;
    QCheckBox *m_inNames;
    QComboBox *m_scope;
    QLabel *m_count;
    QLabel *m_problem;
    QTreeView *m_list;
    QLineEdit *m_replaceBox;
    QTimer m_pause;
    QWidget *m_options;
};

} // namespace corvanta
