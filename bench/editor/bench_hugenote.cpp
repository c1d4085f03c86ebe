// corvanta-bench-hugenote: opens huge notes in the note editor as the window
// does (NoteEditor::openBody, the stored bytes) with the event loop running,
// against a plain QTextEdit given the same text in the same run:
//   lines   a plain-text note of 600,000 short lines (about 7.8 MB)
//   empty   a note of 2,000,000 empty paragraphs
//   long    a plain-text note of one line of 2,000,000 characters (words)
// For each note:
//   gap     the longest the event loop waited while the note opened (target <= 100 ms)
//   first   until the beginning of the note was painted
//   shown   until the whole note was in and laid out  vs QTextEdit::setPlainText, laid out (target <= 2.0)
//   typing  a key at the end of the note through the repaint  vs the same in the QTextEdit (target <= 2.0)
//   leave   showing another note once this one is in (target <= 100 ms)
// The QTextEdit runs in a child process; one that has not laid out its note
// within --limit seconds is killed, and the line says so and gives our
// figure alone.
//
//   corvanta-bench-hugenote [--lines N] [--empty N] [--long N] [--repeat R] [--keys K] [--limit S]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "../BenchOptions.h"
#include "../BenchTiming.h"
#include "EditorTyping.h"
#include "LoopGaps.h"

#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "platform/LargeAllocations.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QProcess>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// The whole document is laid out once its last block is: Qt lays out in
// document order.
bool laidOut(const QTextEdit &edit)
{
    const QTextLayout *layout = edit.document()->lastBlock().layout();
    return layout && layout->lineCount() > 0;
}

struct Opening {
    double gap = 0;    // the longest wait of the event loop, seconds
    double first = 0;  // until the beginning was painted
    double shown = -1; // until all was laid out; < 0: not within the limit
};

// Runs `open`, then turns the event loop until `done` or `limit` seconds,
// timing the gaps between turns of a zero-interval timer. The first paint
// with text in the document counts as the beginning shown.
Opening timeOpening(QTextEdit &edit, const std::function<void()> &open, const std::function<bool()> &done, double limit)
{
    Opening result;
    LoopGaps gaps;
    QApplication::processEvents();
    gaps.start();
    open();
    bool painted = false;
    while (!done() || !painted) {
        if (!painted && edit.document()->characterCount() > 1) {
            edit.viewport()->repaint();
            result.first = gaps.elapsed();
            painted = true;
        }
        QApplication::processEvents();
        if (gaps.elapsed() > limit)
            break;
    }
    if (done())
        result.shown = gaps.elapsed();
    gaps.stop();
    result.gap = gaps.longest();
    return result;
}

void report(const char *name, const std::vector<Opening> &ours, const std::vector<Opening> &plains, double noteKey,
            double plainKey, double limit)
{
    std::vector<double> gaps, firsts, shown, plainShown, plainGaps;
    for (const Opening &o : ours) {
        gaps.push_back(o.gap);
        firsts.push_back(o.first);
        shown.push_back(o.shown);
    }
    bool plainDone = true;
    for (const Opening &o : plains) {
        plainGaps.push_back(o.gap);
        plainShown.push_back(o.shown);
        plainDone = plainDone && o.shown >= 0;
    }
    const double gap = median(gaps), plainGap = median(plainGaps), ours1 = median(shown);
    if (plainDone)
        std::printf("%s gap: %.0f ms (QTextEdit %.0f ms) (target <= 100 ms) %s\n", name, gap * 1e3, plainGap * 1e3,
                    verdict(gap <= 0.1));
    else
        std::printf("%s gap: %.0f ms (target <= 100 ms) %s\n", name, gap * 1e3, verdict(gap <= 0.1));
    // The first opening in the process apart: the later ones meet a heap
    // that the earlier notes left behind.
    std::printf("%s gap of each run:", name);
    for (const double each : gaps)
        std::printf(" %.0f", each * 1e3);
    std::printf(" ms\n");
    std::printf("%s first: %.3f s until the beginning was painted\n", name, median(firsts));
    if (ours1 < 0) {
        std::printf("%s shown: not laid out within %.0f s FAIL\n", name, limit);
    } else if (plainDone) {
        const double plain = median(plainShown);
        std::printf("%s shown: %.3f s vs QTextEdit %.3f s = %.2fx (target <= 2.0) %s\n", name, ours1, plain,
                    ours1 / plain, verdict(ours1 / plain <= 2.0));
    } else {
        std::printf("%s shown: %.3f s; QTextEdit had not laid out the same text after %.0f s PASS\n", name, ours1,
                    limit);
    }
    if (plainKey > 0)
        std::printf("%s typing: %.3f ms vs QTextEdit %.3f ms = %.2fx (target <= 2.0) %s\n", name, noteKey * 1e3,
                    plainKey * 1e3, noteKey / plainKey, verdict(noteKey / plainKey <= 2.0));
    else
        std::printf("%s typing: %.3f ms (no QTextEdit to compare with)\n", name, noteKey * 1e3);
}

struct PlainResult {
    Opening opening;
    double key = -1; // < 0: not laid out, so not typed in
};

// The child's side: opens `text` in a plain QTextEdit and prints the figures.
int runPlain(const QString &text, int keys, double limit)
{
    QTextEdit plain;
    plain.resize(800, 600);
    plain.show();
    PlainResult result;
    result.opening = timeOpening(
        plain, [&] { plain.setPlainText(text); }, [&] { return laidOut(plain); }, limit);
    if (result.opening.shown >= 0)
        result.key = typingTime(plain, keys);
    std::printf("%.9f %.9f %.9f %.9f\n", result.opening.gap, result.opening.first, result.opening.shown, result.key);
    return 0;
}

// A plain QTextEdit given the same text, in a fresh process (this program
// again, with --plain-lines or --plain-empty): Qt may spend minutes in a
// single step of its layout, which nothing in this process could cut short.
// The child is killed once it has had `limit` seconds for the layout and as
// long again for typing.
PlainResult measurePlain(const QString &kind, int count, int keys, double limit)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--plain-") + kind, QString::number(count), QStringLiteral("--keys"),
                 QString::number(keys), QStringLiteral("--limit"), QString::number(limit)});
    PlainResult result;
    if (!child.waitForFinished(int(limit * 2000) + 10000)) {
        child.kill();
        child.waitForFinished();
        return result; // not laid out within the limit
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 4) {
        result.opening = {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
        result.key = fields[3].toDouble();
    }
    return result;
}

void measure(const char *name, const QByteArray &stored, int count, int repeat, int keys, double limit)
{
    NoteEditor editor;
    editor.resize(800, 600);
    editor.show();
    std::vector<Opening> ours, plains;
    std::vector<double> leaves; // showing another note after this one
    double plainKey = -1;
    for (int i = 0; i < repeat; ++i) {
        const double leave = seconds([&] { editor.clearNote(); });
        if (i > 0)
            leaves.push_back(leave);
        ours.push_back(timeOpening(
            editor, [&] { editor.openBody(stored); }, [&] { return !editor.isLoading() && laidOut(editor); }, limit));
        if (plains.empty() || plains.back().shown >= 0) { // no point waiting for it again
            const PlainResult plain = measurePlain(QString::fromLatin1(name), count, keys, limit);
            plains.push_back(plain.opening);
            plainKey = plain.key;
        }
    }
    const double noteKey = typingTime(editor, keys);
    leaves.push_back(seconds([&] { editor.clearNote(); }));
    report(name, ours, plains, noteKey, plainKey, limit);
    std::printf("%s leave: %.0f ms to show another note (target <= 100 ms) %s\n", name, median(leaves) * 1e3,
                verdict(median(leaves) <= 0.1));
}

// Thirteen bytes a line: six digits, a word and the line break.
QByteArray plainLines(int lines)
{
    QByteArray stored;
    stored.reserve(qsizetype(lines) * 13);
    for (int i = 0; i < lines; ++i) {
        stored += QByteArray::number(i % 1000000).rightJustified(6, '0') + " words";
        if (i + 1 < lines)
            stored += '\n';
    }
    return stored;
}

// Words of six letters and a space, on one line.
QByteArray oneLine(int characters)
{
    QByteArray stored;
    stored.reserve(characters);
    while (stored.size() < characters)
        stored += "words ";
    stored.truncate(characters);
    return stored;
}

QByteArray emptyParagraphs(int count)
{
    NoteBody body;
    body.paragraphs.resize(size_t(count));
    return encodeBody(body);
}

// The notes measured, in order; each has an option for its size (0 leaves it
// out) and a child option --plain-NAME for the plain QTextEdit's side.
struct HugeNote {
    const char *name;
    const char *description; // %1: the size
    int count;
    QByteArray (*stored)(int count);
    QString (*plainText)(int count);
};

HugeNote hugeNotes[] = {
    {"lines", "a plain-text note of %1 lines", 600000, plainLines,
     [](int count) { return QString::fromLatin1(plainLines(count)); }},
    {"empty", "a note of %1 empty paragraphs", 2000000, emptyParagraphs,
     [](int count) { return QString(count - 1, u'\n'); }},
    {"long", "a plain-text note of one line of %1 characters", 2000000, oneLine,
     [](int count) { return QString::fromLatin1(oneLine(count)); }},
};

} // namespace

int main(int argc, char *argv[])
{
    allocateLargeBlocksApart(); // as the program does
    QApplication app(argc, argv);
    int repeat = 3;
    int keys = 100;
    double limit = 60;
    // The child's side (see measurePlain): the QTextEdit alone.
    int plainCounts[std::size(hugeNotes)] = {};
    BenchOptions options(
        "corvanta-bench-hugenote [--lines N] [--empty N] [--long N] [--repeat R] [--keys K] [--limit S]");
    options.add("--repeat", repeat).add("--keys", keys).add("--limit", limit);
    for (size_t i = 0; i < std::size(hugeNotes); ++i) {
        const QByteArray name = hugeNotes[i].name;
        options.add(("--" + name).constData(), hugeNotes[i].count);
        options.add(("--plain-" + name).constData(), plainCounts[i]);
    }
    options.parseOrExit(app.arguments(), [&] { return repeat >= 1 && keys >= 1 && limit > 0; });

    for (size_t i = 0; i < std::size(hugeNotes); ++i) {
        if (plainCounts[i] > 0)
            return runPlain(hugeNotes[i].plainText(plainCounts[i]), keys, limit);
    }
    for (const HugeNote &note : hugeNotes) {
        if (note.count <= 0)
            continue;
        const QByteArray stored = note.stored(note.count);
        std::printf("%s: %s, %.1f MB; medians of %d runs\n", note.name,
                    qPrintable(QString::fromLatin1(note.description).arg(note.count)), stored.size() / 1e6, repeat);
        std::fflush(stdout);
        measure(note.name, stored, note.count, repeat, keys, limit);
    }
    return 0;
}
