// corvanta-bench-formatting: times formatting and insertions in the note
// editor on a large formatted note against Qt alone, measured in the same
// run on the same content:
//   bold     select all, then Bold (Formatter::toggle)  vs QTextCursor::mergeCharFormat(bold) in a QTextEdit
//   arrows   Right arrow keys with the controls following the caret  vs the same keys in a QTextEdit
//   insert   Insertions::insertTextFile of a text file (read, decode, insert)  vs QTextCursor::insertText
//   typing   a key after the whole note was made bold, through the repaint  vs the QTextEdit made bold
//
//   corvanta-bench-formatting [--mb M] [--file-mb F] [--repeat R] [--keys K] [--seed S]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "../BenchTiming.h"
#include "../BenchOptions.h"
#include "EditorTyping.h"
#include "FormattedNote.h"

#include "editor/EditorClipboard.h"
#include "editor/FormatControls.h"
#include "editor/Formatter.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "widgets/ColorPickerButton.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCursor>

#include <array>
#include <cstdio>
#include <random>
#include <utility>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// The window's formatting controls, following the editor's caret as the
// window's do.
struct FollowingControls {
    std::array<QAction, 3> items, buttons;
    std::array<QAction, 4> alignment;
    QSpinBox sizeBox;
    ColorPickerButton colour;
    std::unique_ptr<FormatControls> controls;

    explicit FollowingControls(NoteEditor &editor)
    {
        FormatControlSet set;
        for (size_t i = 0; i < 3; ++i) {
            items[i].setCheckable(true);
            buttons[i].setCheckable(true);
            set.flagItems[i] = &items[i];
            set.flagButtons[i] = &buttons[i];
        }
        for (size_t i = 0; i < 4; ++i) {
            alignment[i].setCheckable(true);
            set.alignButtons[i] = &alignment[i];
        }
        sizeBox.setRange(0, 9999);
        set.sizeBox = &sizeBox;
        set.colour = &colour;
        controls = std::make_unique<FormatControls>(set);
        QObject::connect(&editor, &NoteEditor::caretTextStyleChanged, &sizeBox,
                         [this, &editor] { controls->showTextStyle(editor.caretStyle()); });
        QObject::connect(&editor, &NoteEditor::caretParaStyleChanged, &sizeBox,
                         [this, &editor] { controls->showParaStyle(editor.caretParaStyle()); });
    }
};

// One Right arrow key through the repaint.
double arrowKey(QTextEdit &edit)
{
    return seconds([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&edit, &release);
        edit.viewport()->repaint();
    });
}

// Median times per Right arrow key from the start of each editor. The two
// take turns key by key, so that a busy moment of the machine falls on both.
std::pair<double, double> arrowTimes(QTextEdit &first, QTextEdit &second, int keys)
{
    for (QTextEdit *edit : {&first, &second})
        edit->moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    std::vector<double> firstTimes, secondTimes;
    for (int i = 0; i < keys; ++i) {
        firstTimes.push_back(arrowKey(first));
        secondTimes.push_back(arrowKey(second));
    }
    for (QTextEdit *edit : {&first, &second}) {
        if (edit->textCursor().position() != keys) {
            std::fprintf(stderr, "corvanta-bench-formatting: the arrow keys did not move the caret\n");
            std::exit(1);
        }
    }
    return {median(firstTimes), median(secondTimes)};
}

QString textFileContent(double megabytes, unsigned seed)
{
    static const char *const words[] = {"line", "text", "file", "note", "import", "tab\there", "café",
                                        "über", "a",    "the",  "of",   "1234",   "reminder",  "list"};
    std::mt19937 random(seed);
    QString text;
    const qsizetype target = qsizetype(megabytes * 1024 * 1024);
    text.reserve(target + 100);
    while (text.size() < target) {
        const int count = 1 + int(random() % 14);
        for (int w = 0; w < count; ++w) {
            text += QString::fromUtf8(words[random() % std::size(words)]);
            text += u' ';
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0, fileMegabytes = 20.0;
    int repeat = 5;
    int keys = 400;
    unsigned seed = 1;
    BenchOptions options("corvanta-bench-formatting [--mb M] [--file-mb F] [--repeat R] [--keys K] [--seed S]");
    options.add("--mb", megabytes).add("--file-mb", fileMegabytes).add("--repeat", repeat);
    options.add("--keys", keys).add("--seed", seed);
    options.parseOrExit(app.arguments(),
                        [&] { return megabytes > 0 && fileMegabytes > 0 && repeat >= 1 && keys >= 1; });

    NoteStats stats;
    const NoteBody note = generateNote(megabytes, seed, stats);
    const QByteArray stored = encodeBody(note);
    const QString html = bodyToClipboardHtml(note);
    std::printf("note: %.2f MiB of text, %d paragraphs, %d runs in %d styles; text file %.1f MiB; "
                "medians of %d runs\n",
                double(stats.characters) / (1024 * 1024), stats.paragraphs, stats.runs, note.styles.count(),
                fileMegabytes, repeat);

    NoteEditor editor;
    editor.resize(800, 600);
    editor.setReadOnly(false);
    editor.show();
    FollowingControls following(editor);
    Formatter formatter(editor);
    QTextEdit plain;
    plain.resize(800, 600);
    plain.show();

    // Bold on the whole note, each side on a freshly loaded note.
    std::vector<double> bolds, merges;
    for (int i = 0; i < repeat; ++i) {
        editor.loadBody(stored);
        editor.finishLoading();
        editor.selectAll();
        QApplication::processEvents();
        bolds.push_back(seconds([&] {
            formatter.toggle(ffBold);
            editor.viewport()->repaint();
        }));
        plain.setHtml(html);
        plain.selectAll();
        QApplication::processEvents();
        merges.push_back(seconds([&] {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            plain.textCursor().mergeCharFormat(bold);
            plain.viewport()->repaint();
        }));
    }
    const double bold = median(bolds), merge = median(merges), boldRatio = bold / merge;

    // Typing in the notes made bold, then the arrow keys through them.
    const double noteKey = (typingTime(editor, keys / 2) + typingTime(editor, keys - keys / 2)) / 2;
    const double plainKey = (typingTime(plain, keys / 2) + typingTime(plain, keys - keys / 2)) / 2;
    const double keyRatio = noteKey / plainKey;
    editor.loadBody(stored);
    editor.finishLoading();
    plain.setHtml(html);
    const auto [noteArrow, plainArrow] = arrowTimes(editor, plain, keys);
    const double arrowRatio = noteArrow / plainArrow;

    // A text file inserted into an empty note, against inserting its text.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    const QString content = textFileContent(fileMegabytes, seed);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0) {
            std::fprintf(stderr, "corvanta-bench-formatting: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    Insertions insertions(editor);
    std::vector<double> fileInserts, textInserts;
    for (int i = 0; i < repeat; ++i) {
        editor.clearNote();
        QApplication::processEvents();
        QString error;
        fileInserts.push_back(seconds([&] {
            error = insertions.insertTextFile(path);
            editor.viewport()->repaint();
        }));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "corvanta-bench-formatting: %s\n", qPrintable(error));
            return 1;
        }
        plain.clear();
        QApplication::processEvents();
        textInserts.push_back(seconds([&] {
            plain.textCursor().insertText(content);
            plain.viewport()->repaint();
        }));
    }
    const double fileInsert = median(fileInserts), textInsert = median(textInserts);
    const double insertRatio = fileInsert / textInsert;

    std::printf("bold:   %.1f ms (select all, Bold) vs mergeCharFormat %.1f ms = %.2fx (target <= 2.0) %s\n",
                bold * 1e3, merge * 1e3, boldRatio, verdict(boldRatio <= 2.0));
    std::printf("arrows: %.3f ms per key, controls following vs QTextEdit %.3f ms = %.2fx (target <= 1.2) %s\n",
                noteArrow * 1e3, plainArrow * 1e3, arrowRatio, verdict(arrowRatio <= 1.2));
    std::printf("insert: %.1f ms (%.1f MiB text file) vs insertText %.1f ms = %.2fx (target <= 2.0) %s\n",
                fileInsert * 1e3, fileMegabytes, textInsert * 1e3, insertRatio, verdict(insertRatio <= 2.0));
    std::printf("typing: %.3f ms per key after Bold vs QTextEdit %.3f ms = %.2fx (target <= 2.0) %s\n", noteKey * 1e3,
                plainKey * 1e3, keyRatio, verdict(keyRatio <= 2.0));
    return boldRatio <= 2.0 && arrowRatio <= 1.2 && insertRatio <= 2.0 && keyRatio <= 2.0 ? 0 : 1;
}
