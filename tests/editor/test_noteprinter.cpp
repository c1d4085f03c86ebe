// Printing a note to a PDF file, read back with poppler-utils: the text,
// the page size and margins, page breaks, copies and their order, pictures.

#include "editor/NotePrinter.h"

#include "PdfTools.h"

#include <QBuffer>
#include <QFile>
#include <QUuid>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

constexpr double PointsPerMm = 72 / 25.4;

QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `pages` screens full of numbered lines, each page's first line marked.
NoteBody numberedLines(int lines)
{
    NoteBody body;
    for (int i = 1; i <= lines; ++i)
        body.paragraphs.push_back(Paragraph{paLeft, {TextRun{0, QStringLiteral("Line%1 of the long note").arg(i)}}});
    return body;
}

NoteBody shortNote()
{
    NoteBody body;
    body.paragraphs = {
        Paragraph{paLeft, {TextRun{1, QStringLiteral("Shopping list")}}},
        Paragraph{paLeft, {SeparatorLine{6, QColor(255, 0, 0)}}},
        Paragraph{paCenter, {TextRun{0, QStringLiteral("Caf\u00E9 and bread")}}},
        Paragraph{paRight, {Picture{pngOf(QSize(40, 30)), "png"}}},
    };
    return body;
}

// Sends what `printer` prints to the PDF file `pdf`, and names it.
QString printToPdf(QPrinter &printer, const QString &pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return pdf;
}

} // namespace

class TestNotePrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!havePdfTools())
            QSKIP("poppler-utils is not installed (scripts/deps installs it)");
        QVERIFY(m_dir.isValid());
    }

    void printsTheNoteWithinTwentyMillimetreMargins_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("pdfSize");
        QTest::newRow("A4") << int(QPageSize::A4) << "595 x 842 pts (A4)";
        QTest::newRow("Letter") << int(QPageSize::Letter) << "612 x 792 pts (letter)";
    }
    void printsTheNoteWithinTwentyMillimetreMargins()
    {
        QFETCH(int, pageSize);
        QFETCH(QString, pdfSize);
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("short.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
        printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
        const NotePrinter::Result result = NotePrinter::print(shortNote(), printer);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.pages, 1);

        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size")), pdfSize);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Corvanta Printing"));
        const QString text = pdfPageText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("Shopping list")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Caf\u00E9 and bread")), qPrintable(text));
        QCOMPARE(pdfImageCount(pdf), 1);

        // The first line starts at the top and left margins; nothing reaches
        // into the right or bottom one.
        const QStringList size = pdfSize.split(u' ');
        const QSizeF paper(size[0].toDouble(), size[2].toDouble());
        const double margin = 20 * PointsPerMm;
        const QList<QRectF> words = pdfWordBoxes(pdf);
        QVERIFY(!words.isEmpty());
        QVERIFY2(qAbs(words.first().left() - margin) < 1.5, qPrintable(QString::number(words.first().left())));
        QVERIFY2(words.first().top() >= margin - 0.5 && words.first().top() < margin + 6,
                 qPrintable(QString::number(words.first().top())));
        for (const QRectF &word : words) {
            QVERIFY(word.left() >= margin - 0.5 && word.right() <= paper.width() - margin + 0.5);
            QVERIFY(word.top() >= margin - 0.5 && word.bottom() <= paper.height() - margin + 0.5);
        }
    }

    // Links are printed as links: drawn as the screen draws them and, in a
    // PDF, a web link is a link to its address; a link to another note
    // leads nowhere outside the program and is only its text.
    void printsLinksAsLinks()
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = printToPdf(printer, m_dir.filePath(QStringLiteral("links.pdf")));
        NoteBody body;
        body.paragraphs = {Paragraph{
            paLeft,
            {TextRun{0, QStringLiteral("see ")},
             TextRun{0, QStringLiteral("the site"), QStringLiteral("https://example.com/print")},
             TextRun{0, QStringLiteral(" and "), {}},
             TextRun{0, QStringLiteral("the plan"), {}, QUuid::fromString(u"6f1c2b9e-3d4a-4f5b-8c7d-112233445566")}}}};
        const NotePrinter::Result result = NotePrinter::print(body, printer);
        QVERIFY2(result.ok, qPrintable(result.error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("https://example.com/print"));
        QVERIFY(!bytes.contains("corvanta-note"));
        QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("see the site and the plan")));
    }

    // The window draws a large picture once it has decoded on the side; a
    // page is drawn once, so the printer waits for it.
    void printsLargePictures()
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("large.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        NoteBody body;
        body.paragraphs = {Paragraph{paLeft, {Picture{pngOf(QSize(2100, 520)), "png"}}}};
        const NotePrinter::Result result = NotePrinter::print(body, printer);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(pdfImageCount(pdf), 1);
    }

    void copiesAndCollation_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("order"); // the page of the note on each sheet
        QTest::newRow("one copy") << 1 << true << QList<int>{1, 2, 3};
        QTest::newRow("two collated") << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("two not collated") << 2 << false << QList<int>{1, 1, 2, 2, 3, 3};
    }
    void copiesAndCollation()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, order);
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        // About 65 lines of 10 points fit an A4 page: three pages.
        const NoteBody note = numberedLines(160);
        const NotePrinter::Result result = NotePrinter::print(note, printer);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.pages, 3);

        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QString::number(order.size()));
        // Which page of the note a sheet shows: the first line on it.
        QList<int> firstLines;
        for (int sheet = 1; sheet <= order.size(); ++sheet) {
            static const QRegularExpression line(QStringLiteral("Line(\\d+) "));
            firstLines << line.match(pdfPageText(pdf, sheet)).captured(1).toInt();
        }
        QCOMPARE(firstLines.first(), 1);
        QList<int> pageStarts = firstLines;
        std::sort(pageStarts.begin(), pageStarts.end());
        pageStarts.erase(std::unique(pageStarts.begin(), pageStarts.end()), pageStarts.end());
        QCOMPARE(pageStarts.size(), 3);
        QList<int> pagesShown;
        for (int first : firstLines)
            pagesShown << int(pageStarts.indexOf(first)) + 1;
        QCOMPARE(pagesShown, order);
        // Every line is printed, the last one too, on the last page.
        QVERIFY(pdfPageText(pdf, int(order.size())).contains(QStringLiteral("Line160 of the long note")));
    }

    void pageRange()
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("range.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        QVERIFY(NotePrinter::print(numberedLines(120), printer).ok);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(!pdfPageText(pdf, 1).contains(QStringLiteral("Line1 ")));
    }

    // A printed note shows its lists as the editor does: numbers counted
    // within each list, a nested list numbered on its own.
    void printsListsAndHeadings()
    {
        NoteBody body;
        Paragraph title(paLeft, {TextRun{0, QStringLiteral("Plan")}});
        title.heading = 1;
        body.lists = {ListFormat{ListKind::Decimal, 1, 1}, ListFormat{ListKind::UpperRoman, 2, 1}};
        const auto item = [](int list, const char *text) {
            Paragraph p(paLeft, {TextRun{0, QString::fromLatin1(text)}});
            p.list = list;
            return p;
        };
        body.paragraphs = {title, item(0, "Alpha"), item(1, "Inner"), item(1, "Deeper"), item(0, "Beta")};
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("lists.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(NotePrinter::print(body, printer).ok);
        const QString text = pdfPageText(pdf, 1);
        for (const char *line : {"1. Alpha", "I. Inner", "II. Deeper", "2. Beta"})
            QVERIFY2(text.simplified().contains(QLatin1String(line)), qPrintable(text));
    }

    // A code block prints in a fixed-pitch font, and a line of it longer
    // than the page is wide wraps instead of running off the page.
    void printsCodeWrapped()
    {
        const QString longLine = QStringLiteral("abcdefghij").repeated(40);
        NoteBody body;
        body.blocks = {CodeBlock{QStringLiteral("cpp")}};
        for (const QString &text : {QStringLiteral("int main()"), longLine}) {
            Paragraph line(paLeft, {TextRun{0, text}});
            line.block = 0;
            body.paragraphs.push_back(line);
        }
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("code.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(NotePrinter::print(body, printer).ok);
        QString text = pdfPageText(pdf, 1);
        QVERIFY2(text.contains(QLatin1String("int main()")), qPrintable(text));
        QVERIFY2(text.count(u'\n') >= 3, qPrintable(text)); // the long line in several
        QVERIFY2(text.remove(QRegularExpression(QStringLiteral("\\s"))).contains(longLine), qPrintable(text));
        const QString fonts = toolOutput(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(QLatin1String("Mono")) || fonts.contains(QLatin1String("Courier")), qPrintable(fonts));
    }

    // An attached file is printed as it is shown: its icon, name and size.
    void printsAttachmentsWithTheirIconNameAndSize()
    {
        NoteBody body;
        body.paragraphs = {Paragraph{
            paLeft,
            {TextRun{0, QStringLiteral("See")}, Attachment{QStringLiteral("report.pdf"), QByteArray(1258291, 'x')}}}};
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = m_dir.filePath(QStringLiteral("attached.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(NotePrinter::print(body, printer).ok);
        const QString text = pdfPageText(pdf, 1).simplified();
        QVERIFY2(text.contains(QStringLiteral("report.pdf (1.2 MB)")), qPrintable(text));
        QVERIFY(pdfImageCount(pdf) >= 1); // the icon (with its mask, where it has one)
    }

    void aPrinterThatCannotStartSaysSo()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no folder/out.pdf")));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const NotePrinter::Result result = NotePrinter::print(shortNote(), printer);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestNotePrinter)
#include "test_noteprinter.moc"
