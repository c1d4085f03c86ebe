// corvanta-bench-export: times the five note export formats on the large
// formatted note of the editor benchmark against Qt's own HTML writer,
// measured in the same run on the same content:
//   each format   the whole export (body -> bytes, temporary file, flush, fsync, rename)
//                 vs QTextDocument::toHtml of the note shown in a plain QTextEdit (target <= 1.0)
//   size          the RTF and HTML files vs the UTF-8 bytes of that toHtml (target <= 2.0)
//
//   corvanta-bench-export [--mb M] [--repeat R] [--seed S] [--dir DIR] [--structured 1]
//
// With --structured 1 the note has lists, check lists, headings and links laid
// over the same text (as the search benchmark's structured notes have).
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "FormattedNote.h"
#include "NoteStructure.h"

#include "editor/EditorClipboard.h"
#include "passes/NoteExport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

struct Format {
    ExportFormat format;
    const char *name;
    bool sizeBound; // the output is held to 2x Qt's HTML
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0;
    int repeat = 7;
    unsigned seed = 1;
    QString dir;
    int structured = 0;
    BenchOptions options("corvanta-bench-export [--mb M] [--repeat R] [--seed S] [--dir DIR] [--structured 1]");
    options.add("--mb", megabytes)
        .add("--repeat", repeat)
        .add("--seed", seed)
        .add("--dir", dir)
        .add("--structured", structured);
    options.parseOrExit(app.arguments(), [&] { return megabytes > 0 && repeat >= 1; });

    NoteStats stats;
    NoteBody note = generateNote(megabytes, seed, stats);
    if (structured) {
        Random random(seed);
        addStructure(note, random);
    }
    QTextEdit plain;
    plain.resize(800, 600);
    plain.setHtml(bodyToClipboardHtml(note));
    plain.show();
    QApplication::processEvents();

    QTemporaryDir temporary(dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/corvanta-bench-export-XXXXXX")
                                          : QDir(dir).filePath(QStringLiteral("corvanta-bench-export-XXXXXX")));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "corvanta-bench-export: cannot make a folder for the files\n");
        return 1;
    }

    const std::vector<Format> formats = {
        {ExportFormat::Rtf, "rtf", true},
        {ExportFormat::Text, "txt", false},
        {ExportFormat::UnicodeText, "utf16", false},
        {ExportFormat::Html, "html", true},
        {ExportFormat::StyledHtml, "css-html", true},
    };
    std::vector<std::vector<double>> exports(formats.size());
    std::vector<qsizetype> sizes(formats.size());
    std::vector<double> toHtmls;
    qsizetype qtSize = 0;
    // Qt's writer and ours take turns, so that neither profits from a warm start.
    for (int round = 0; round < repeat; ++round) {
        QString html;
        toHtmls.push_back(seconds([&] { html = plain.document()->toHtml(); }));
        qtSize = html.toUtf8().size();
        for (size_t f = 0; f < formats.size(); ++f) {
            const QString path = temporary.filePath(QStringLiteral("note.") + QLatin1String(formats[f].name));
            bool ok = false;
            exports[f].push_back(seconds([&] { ok = exportNote(note, formats[f].format, path).ok; }));
            if (!ok) {
                std::fprintf(stderr, "corvanta-bench-export: the %s export failed\n", formats[f].name);
                return 1;
            }
            sizes[f] = QFileInfo(path).size();
        }
    }

    const double toHtml = median(toHtmls);
    std::printf(
        "note: %.2f MiB of text, %d paragraphs, %d runs in %d styles, %d separators, %d lists; medians of %d runs\n",
        double(stats.characters) / (1024 * 1024), stats.paragraphs, stats.runs, note.styles.count(), stats.separators,
        int(note.lists.size()), repeat);
    std::printf("Qt:       toHtml %.1f ms, %.2f MiB\n", toHtml * 1e3, double(qtSize) / (1024 * 1024));
    bool pass = true;
    for (size_t f = 0; f < formats.size(); ++f) {
        const double whole = median(exports[f]);
        const double ratio = whole / toHtml, sizeRatio = double(sizes[f]) / double(qtSize);
        const bool timeOk = ratio <= 1.0, sizeOk = !formats[f].sizeBound || sizeRatio <= 2.0;
        pass = pass && timeOk && sizeOk;
        std::printf("%-9s export to a file %.1f ms vs toHtml = %.2fx (target <= 1.0) %s; "
                    "%.2f MiB = %.2fx Qt's HTML%s%s\n",
                    (QByteArray(formats[f].name) + ':').constData(), whole * 1e3, ratio, verdict(timeOk),
                    double(sizes[f]) / (1024 * 1024), sizeRatio, formats[f].sizeBound ? " (target <= 2.0) " : "",
                    formats[f].sizeBound ? verdict(sizeOk) : "");
    }
    return pass ? 0 : 1;
}
