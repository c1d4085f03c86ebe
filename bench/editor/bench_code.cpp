// corvanta-bench-code: code blocks with their colouring in the note editor,
// measured in one run on two notes of the same lines of C++: one of plain
// paragraphs, one a code block in "cpp".
//   typing  a key at the end of the code block, colouring on, vs at the end
//           of the plain note (target <= 1.2x)
//   scroll  a page at a time from the top of the code to its end, painting
//           each page: the colouring's work per frame (target: every frame
//           under 16 ms)
//
//   corvanta-bench-code [--lines N] [--keys K] [--repeat R]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "editor/EditorTyping.h"

#include "editor/CodeHighlighter.h"
#include "editor/NoteEditor.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// Lines of C++ with every kind of piece, and comments and strings that go
// on over lines now and then.
QString codeLines(int count)
{
    static const char *const pattern[] = {
        "/* A block comment",
        "   that goes on over a line */",
        "#include <vector>",
        "static int count(const std::vector<int> &values) // a line comment",
        "{",
        "\tint total = 0x10;",
        "\tfor (const int value : values) {",
        "\t\tif (value > 42 && value != 7)",
        "\t\t\ttotal += value; /* short */",
        "\t}",
        "\tconst char *text = \"a string with \\\"quotes\\\" in it\";",
        "\treturn total + sizeof(text);",
        "}",
        "",
    };
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromLatin1(pattern[size_t(i) % std::size(pattern)]);
    return lines.join(u'\n');
}

void showLines(NoteEditor &editor, const QString &text, bool code)
{
    editor.setBody(NoteBody::fromPlainText(text));
    editor.finishLoading();
    if (code) {
        editor.selectAll();
        editor.toggleCodeBlock();
        editor.setCodeLanguage(QStringLiteral("cpp"));
    }
    editor.moveCursor(QTextCursor::Start);
    QApplication::processEvents();
}

struct Frames {
    std::vector<double> work; // seconds of colouring per painted frame
    double longest() const { return work.empty() ? 0 : *std::max_element(work.begin(), work.end()); }
};

// Pages down from the top to the end, painting each page, and takes the
// colouring's time of each frame.
Frames scrollThrough(NoteEditor &editor)
{
    QScrollBar *bar = editor.verticalScrollBar();
    bar->setValue(0);
    editor.viewport()->repaint();
    editor.codeHighlighter().takeNanoseconds();
    Frames frames;
    for (int value = 0;; value = std::min(bar->maximum(), value + bar->pageStep())) {
        bar->setValue(value);
        editor.viewport()->repaint();
        frames.work.push_back(double(editor.codeHighlighter().takeNanoseconds()) / 1e9);
        if (value >= bar->maximum())
            break;
    }
    return frames;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int lines = 10000;
    int keys = 200;
    int repeat = 3;
    BenchOptions options("corvanta-bench-code [--lines N] [--keys K] [--repeat R]");
    options.add("--lines", lines).add("--keys", keys).add("--repeat", repeat);
    options.parseOrExit(app.arguments(), [&] { return lines >= 1 && keys >= 1 && repeat >= 1; });

    const QString text = codeLines(lines);
    NoteEditor plainEditor, codeEditor;
    for (NoteEditor *editor : {&plainEditor, &codeEditor}) {
        editor->resize(800, 600);
        editor->show();
    }
    showLines(plainEditor, text, false);
    showLines(codeEditor, text, true);
    std::printf("note: %d lines of C++, %.2f MiB; typing %d keys, scrolling %d times\n", lines,
                double(text.size()) / (1024 * 1024), keys, repeat);

    const TypingPair typing = typingTimesInTurn(plainEditor, codeEditor, keys);
    const double plainKey = typing.first, codeKey = typing.second;
    const double keyRatio = codeKey / plainKey;

    double longest = 0;
    std::vector<double> all;
    size_t frames = 0;
    for (int i = 0; i < repeat; ++i) {
        showLines(codeEditor, text, true); // every line uncoloured again
        const Frames scroll = scrollThrough(codeEditor);
        longest = std::max(longest, scroll.longest());
        all.insert(all.end(), scroll.work.begin(), scroll.work.end());
        frames = scroll.work.size();
    }

    std::printf("typing: %.3f ms per key in the code block vs %.3f ms in a plain paragraph = %.2fx "
                "(target <= 1.2) %s\n",
                codeKey * 1e3, plainKey * 1e3, keyRatio, verdict(keyRatio <= 1.2));
    std::printf("scroll: %zu frames, colouring %.3f ms per frame (median), %.3f ms at most "
                "(target < 16) %s\n",
                frames, median(all) * 1e3, longest * 1e3, verdict(longest < 0.016));
    return keyRatio <= 1.2 && longest < 0.016 ? 0 : 1;
}
