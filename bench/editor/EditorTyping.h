#pragma once

// Typing into an editor timed to the repaint, for the editor benchmarks.

#include "../BenchTiming.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace corvanta::bench {

inline void sendKey(QWidget *target, QChar character)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(character));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(character));
    QApplication::sendEvent(target, &release);
}

// Median time from a key press to a finished repaint, typing at the end.
inline double typingTime(QTextEdit &edit, int keys)
{
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    QApplication::processEvents();
    edit.viewport()->repaint();
    const int before = edit.document()->characterCount();
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        times.push_back(seconds([&] {
            sendKey(&edit, QChar(u'a' + i % 26));
            edit.viewport()->repaint();
        }));
        QApplication::processEvents();
    }
    if (edit.document()->characterCount() != before + keys) {
        std::fprintf(stderr, "the keys did not reach the editor\n");
        std::exit(1);
    }
    return median(times);
}

// The median key times of two editors, typed in turn, half the keys each
// time, so that neither profits from a warm start or a quiet moment.
struct TypingPair {
    double first = 0;
    double second = 0;
};
inline TypingPair typingTimesInTurn(QTextEdit &first, QTextEdit &second, int keys)
{
    const double firstA = typingTime(first, keys / 2);
    const double secondA = typingTime(second, keys / 2);
    const double firstB = typingTime(first, keys - keys / 2);
    const double secondB = typingTime(second, keys - keys / 2);
    return {(firstA + firstB) / 2, (secondA + secondB) / 2};
}

} // namespace corvanta::bench
