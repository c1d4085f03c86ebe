// Attached files in everything that reads a body: plain text, the text
// version, the exports (RTF read back by unrtf; HTML with the files beside it).

#include "notebody/PlainText.h"
#include "passes/HtmlWriter.h"
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ProgramRun.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// "See " and an attachment, then a second paragraph with two attachments
// of one name that is no file name, then text.
NoteBody bodyWithAttachments()
{
    // Assigning the paragraphs replaces those of empty(), while its styles stay, and the runs use
    // style 0. The length 6 given for the first file keeps the NUL inside its bytes.
    NoteBody body = NoteBody::empty();
    body.paragraphs = {
        Paragraph{
            paLeft,
            {TextRun{0, QStringLiteral("See ")}, Attachment{QStringLiteral("plan.pdf"), QByteArray("%PDF\0x", 6)}}},
        Paragraph{paLeft,
                  {Attachment{QStringLiteral("../a<b>.txt"), QByteArray("one")},
                   Attachment{QStringLiteral("../a<b>.txt"), QByteArray("two")}, TextRun{0, QStringLiteral("end")}}},
    };
    return body;
}

} // namespace

// The tests share one folder, so each export writes under its own page name, note.html or
// note.rtf.
class TestAttachmentOutput : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // A failure here keeps the other tests from running, so they need not check the folder again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Neighbouring attachments are written with nothing between them, and no line end follows the
    // last paragraph. The text version differs only in using CRLF.
    void plainTextNamesEachAttachment()
    {
        const QString expected =
            QStringLiteral("See [attached: plan.pdf]\n[attached: ../a<b>.txt][attached: ../a<b>.txt]end");
        QCOMPARE(bodyToPlainText(bodyWithAttachments()), expected);
        QCOMPARE(bodyToTextVersion(bodyWithAttachments()), QString(expected).replace(u'\n', QStringLiteral("\r\n")));
        // Never the bytes.
        QVERIFY(!bodyToText8(bodyWithAttachments()).contains("%PDF"));
    }

    void htmlWritesEachFileBesideThePageAndLinksIt()
    {
        const QString page = m_dir.filePath(QStringLiteral("note.html"));
        const ExportResult result = exportNote(bodyWithAttachments(), ExportFormat::Html, page);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QString html = QString::fromUtf8(readFile(page));
        // Each file name is the page's base name, a hyphen and the cleaned attachment name. In
        // "../a<b>.txt" the slash and both angle brackets become underscores, while the leading
        // dots stay because "note-" stands before them. The second file of that name gets " (2)"
        // before its extension, so it does not overwrite the first.
        const struct {
            const char *fileName;
            QByteArray bytes;
        } files[] = {{"note-plan.pdf", QByteArray("%PDF\0x", 6)},
                     {"note-.._a_b_.txt", QByteArray("one")},
                     {"note-.._a_b_ (2).txt", QByteArray("two")}};
        for (const auto &file : files) {
            const QString name = QString::fromUtf8(file.fileName);
            QCOMPARE(readFile(m_dir.filePath(name)), file.bytes);
            // The link has to be percent-encoded to lead to the file: " (2)" becomes "%20%282%29".
            const QString href = QString::fromLatin1(QUrl::toPercentEncoding(name));
            QVERIFY2(html.contains(QStringLiteral("<a class=\"attachment\" href=\"%1\">").arg(href)), qPrintable(html));
        }
        // The name is text of the page, never markup.
        QVERIFY2(html.contains(QStringLiteral(">../a&lt;b&gt;.txt</a>")), qPrintable(html));
        // Used as it stands, the stored name would have put the file one level above the export
        // folder.
        QVERIFY(!QFileInfo::exists(QDir(m_dir.path()).filePath(QStringLiteral("../a<b>.txt"))));
    }

    void rtfNamesEachAttachment()
    {
        REQUIRE_TOOL("unrtf");
        const QString path = m_dir.filePath(QStringLiteral("note.rtf"));
        const ExportResult result = exportNote(bodyWithAttachments(), ExportFormat::Rtf, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Reading the file back with another program checks that the RTF is understood outside
        // this code, not just that it holds certain bytes.
        const ProgramRun text = runProgram(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
        QCOMPARE(text.code, 0);
        // unrtf adds lines of its own around the text, so the test looks for pieces instead of
        // comparing the whole output.
        QVERIFY2(text.out.contains(QStringLiteral("See [attached: plan.pdf]")), qPrintable(text.out));
        QVERIFY2(text.out.contains(QStringLiteral("[attached: ../a<b>.txt][attached: ../a<b>.txt]end")),
                 qPrintable(text.out));
    }
};

QTEST_GUILESS_MAIN(TestAttachmentOutput)
#include "test_attachmentoutput.moc"
