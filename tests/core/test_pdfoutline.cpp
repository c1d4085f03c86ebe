// The outline added to a PDF after Qt wrote it: read back by qpdf, which
// knows nothing of ours, and refused for any file that is not as Qt writes
// it, leaving the file as it was.

#include "passes/PdfOutline.h"

#include "PdfTools.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace corvanta;
using namespace testing;

namespace {

// A PDF of `pages` pages as QPdfWriter writes it, each with its number.
QByteArray qtPdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                writer.newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("page %1").arg(page));
        }
    }
    return buffer.data();
}

// `pdf` with the first `from` replaced by `to`.
QByteArray changed(QByteArray pdf, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = pdf.indexOf(from);
    return at < 0 ? QByteArray() : pdf.replace(at, from.size(), to);
}

} // namespace

class TestPdfOutline : public QObject {
    Q_OBJECT
private slots:
    void theOutlineIsNestedAndLeadsToItsPages()
    {
        REQUIRE_TOOL("qpdf");
        QByteArray pdf = qtPdf(4);
        const QByteArray original = pdf;
        const std::vector<PdfOutlineItem> items{
            {QStringLiteral("Work"), 0, 0},
            {QStringLiteral("Plan"), 0, 1},
            {QStringLiteral("Deeper"), 1, 2},
            {QStringLiteral("\u4f1a\u8bae \U0001F680"), 2, 1},
            {QStringLiteral("Home"), 3, 0},
            {QStringLiteral("Last"), 3, 2}, // deeper by more than one: still below Home
        };
        QVERIFY(appendPdfOutline(pdf, items));
        QVERIFY(pdf.startsWith(original));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        writeFile(file, pdf);
        const ProgramRun check = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
        QVERIFY2(check.code == 0, qPrintable(check.out + check.err));
        QCOMPARE(pdfOutline(file),
                 (QStringList{QStringLiteral("Work 1"), QStringLiteral("> Plan 1"), QStringLiteral("> > Deeper 2"),
                              QStringLiteral("> \u4f1a\u8bae \U0001F680 3"), QStringLiteral("Home 4"),
                              QStringLiteral("> Last 4")}));
    }

    // Anything not as Qt writes it is left as it is.
    void otherFilesAreLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("page");
        const QByteArray qt = qtPdf(2);
        QByteArray updated = qt;
        QVERIFY(appendPdfOutline(updated, {{QStringLiteral("once"), 0, 0}}));
        QTest::newRow("no PDF") << QByteArray("hello") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("a page it does not have") << qt << 2;
        QTest::newRow("a page before the first") << qt << -1;
        QTest::newRow("updated before") << updated << 0;
        const std::vector<std::tuple<const char *, QByteArray, QByteArray>> edits{
            {"a cross-reference stream", "\nxref\n", "\nXref\n"},
            {"a damaged table", " 00000 n", " 0000x n"},
            {"a table past the end", "xref\n0 ", "xref\n0 9999"},
            {"no catalog", "/Catalog", "/Catalag"},
            {"a tree of pages within pages", "/Type /Page\n", "/Type /Pages\n"},
            {"encrypted", "/Root ", "/Encrypt 1 0 R /Root "},
        };
        for (const auto &[name, from, to] : edits) {
            const QByteArray edited = changed(qt, from, to);
            QVERIFY2(!edited.isEmpty(), name); // Qt still writes what the edit changes
            QTest::newRow(name) << edited << 0;
        }
        QTest::newRow("cut short") << qt.left(qt.size() / 2) << 0;
        QTest::newRow("startxref far away") << changed(qt, "startxref\n", "startxref\n99999999") << 0;
    }
    void otherFilesAreLeftAlone()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, page);
        QByteArray bytes = pdf;
        QVERIFY(!appendPdfOutline(bytes, {{QStringLiteral("a"), 0, 0}, {QStringLiteral("b"), page, 1}}));
        QCOMPARE(bytes, pdf);
    }
};

QTEST_MAIN(TestPdfOutline)
#include "test_pdfoutline.moc"
