// corvanta-bench-pictures: a note of huge pictures ("picture bombs": small
// PNG files of one colour that decode to 5600 x 5600 pixels each) opened in
// the note editor as the window opens a note (NoteEditor::openBody, the
// stored bytes), then scrolled through from top to bottom, a screen at a
// time, each screen shown until its pictures are decoded and drawn:
//   note     the stored note's size
//   open     until the note is in and its beginning painted
//   scroll   showing every screen of the note, top to bottom, pictures drawn
//   gap      the longest the event loop waited meanwhile (large pictures
//            decode on a worker thread)
//   peak     the process's peak resident memory (target <= 300 MB)
// The note is made by a child process, so that making the pictures does not
// count in the peak.
//
//   corvanta-bench-pictures [--pictures N] [--side PIXELS]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "../BenchOptions.h"
#include "../BenchTiming.h"
#include "LoopGaps.h"

#include "editor/NoteEditor.h"
#include "editor/PictureCache.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// The note's stored bytes: a line of text, then each picture in a paragraph
// of its own. One picture is encoded and its bytes used for all: they are
// the same bytes, yet each is a picture of its own in the note.
QByteArray bombNote(int pictures, int side)
{
    QByteArray png;
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    NoteBody body;
    body.paragraphs.push_back(Paragraph{paLeft, {TextRun{0, QStringLiteral("Pictures")}}});
    for (int i = 0; i < pictures; ++i) {
        // A byte after the image's end makes each picture's bytes differ, as
        // thirty photographs would, so none is drawn from another's decode.
        QByteArray bytes = png;
        bytes.append(char(i));
        body.paragraphs.push_back(Paragraph{paLeft, {Picture{bytes, QByteArrayLiteral("png")}}});
    }
    return encodeBody(body);
}

bool makeNote(const QString &path, int pictures, int side)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bombNote(pictures, side)) >= 0 && file.flush();
}

void waitUntil(const std::function<bool()> &done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int pictures = 30;
    int side = 5600;
    QString makePath;
    BenchOptions options("corvanta-bench-pictures [--pictures N] [--side PIXELS]");
    options.add("--pictures", pictures).add("--side", side).add("--make", makePath);
    options.parseOrExit(app.arguments(), [&] { return pictures >= 1 && side >= 1; });
    if (!makePath.isEmpty())
        return makeNote(makePath, pictures, side) ? 0 : 1;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bombs.body"));
    const int made = QProcess::execute(app.applicationFilePath(),
                                       {QStringLiteral("--make"), path, QStringLiteral("--pictures"),
                                        QString::number(pictures), QStringLiteral("--side"), QString::number(side)});
    QFile file(path);
    if (made != 0 || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "could not make the note\n");
        return 1;
    }
    const QByteArray stored = file.readAll();
    std::printf("note: %d pictures of %d x %d in %.2f MB\n", pictures, side, side, stored.size() / 1048576.0);
    std::printf("before opening: %.0f MB\n", peakMegabytes());

    NoteEditor editor;
    editor.resize(900, 700);
    editor.show();
    QApplication::processEvents();
    const double open = seconds([&] {
        editor.openBody(stored);
        waitUntil([&] { return !editor.isLoading(); });
        editor.viewport()->repaint();
    });
    std::printf("open: %.3f s\n", open);

    LoopGaps gaps;
    gaps.start();
    QScrollBar *bar = editor.verticalScrollBar();
    int screens = 0;
    const double scroll = seconds([&] {
        for (int y = 0;; y += editor.viewport()->height()) {
            bar->setValue(y);
            editor.viewport()->update();
            ++screens;
            QApplication::processEvents();
            waitUntil([] { return !PictureCache::shared().isDecoding(); });
            QApplication::processEvents();
            if (y >= bar->maximum())
                break;
        }
    });
    gaps.stop();
    std::printf("scroll: %.3f s for %d screens (%.1f ms a screen)\n", scroll, screens, scroll * 1e3 / screens);
    std::printf("gap: %.0f ms (target <= 100 ms) %s\n", gaps.longest() * 1e3, verdict(gaps.longest() <= 0.1));
    std::printf("pictures kept decoded: %.0f MB of a budget of %.0f MB\n", PictureCache::shared().used() / 1048576.0,
                PictureCache::shared().budget() / 1048576.0);
    const double peak = peakMegabytes();
    std::printf("peak: %.0f MB (target <= 300 MB) %s\n", peak, verdict(peak <= 300));
    return 0;
}
