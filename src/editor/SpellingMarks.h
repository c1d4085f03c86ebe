#pragma once

#include "editor/Speller.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QTimer>

#include <optional>
#include <vector>

class QPainter;
class QTextBlock;
class QTextEdit;

namespace corvanta {

// Spelling as the user types: the misspelt words of the lines on screen,
// checked a moment after the note was shown, edited, scrolled or resized,
// and drawn by the editor as red wavy lines over its own painting. The marks
// are the editor's alone: nothing goes into the document (no format, no
// undo step, no change of the note), so nothing reaches a save, an export,
// the clipboard or the code colouring and the find highlights, which keep
// their own ways of drawing. Code lines, links and addresses are not checked.
class SpellingMarks : public QObject {
    Q_OBJECT
public:
    // A misspelt word: document positions [start, start + length).
    struct Mark {
        int start = 0;
        int length = 0;
        int end() const { return start + length; }
        friend bool operator==(const Mark &, const Mark &) = default;
    };

    explicit SpellingMarks(QTextEdit &editor);

    Speller &speller() { return m_speller; }
    // On at start; off leaves no mark.
    void setOn(bool on);
    bool isOn() const { return m_on; }

    // The marks of the last check, in document order.
    const std::vector<Mark> &marks() const { return m_marks; }
    // The misspelt word at a document position (inside it or just after
    // it), checked now whether marked yet or not.
    std::optional<Mark> misspeltWordAt(int position);

    // A check in a moment (each call puts it off again), or now (waiting
    // for the dictionaries if they are still being read).
    void checkSoon();
    void checkNow();
    // Another note is shown: no mark of the note before stays.
    void restart();
    // The note is laid out anew (another width, another zoom): the marks
    // are placed again.
    void layoutChanged();
    // The document changed: marks after the change move with their words,
    // and a word the change touched waits for the next check.
    void contentsChanged(int position, int removed, int added);
    // Draws the marks that stand in `area` of the viewport.
    void paint(QPainter &painter, const QRect &area) const;

    // Time spent checking and drawing since the last call, for measurements.
    qint64 takeNanoseconds();

signals:
    // A check ended (the marks may be the same as before).
    void checked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkWhenReady();
    // The words of `block` to check between document positions [from, to).
    void checkBlock(const QTextBlock &block, int from, int to, std::vector<Mark> &found);
    bool beingTyped(const Mark &word) const;
    // Where a mark's waves go, relative to its block: measured once, as
    // long as its paragraph and the width stay.
    struct Shape {
        bool placed = false;
        QList<QRectF> waves;
    };
    void setMarks(std::vector<Mark> marks, std::vector<Shape> shapes);
    void place(const Mark &mark, const QTextBlock &block, Shape &shape) const;
    void paintMark(QPainter &painter, const Mark &mark, Shape &shape, const QRect &area) const;

    QTextEdit &m_editor;
    Speller m_speller;
    QTimer m_timer;
    QPixmap m_wave; // one period of the red wave
    std::vector<Mark> m_marks;
    mutable std::vector<Shape> m_shapes; // beside m_marks, placed as they are drawn
    bool m_on = true;
    int m_typedAt = -1; // where the last typed character ended
    mutable qint64 m_spent = 0;
};

} // namespace corvanta
