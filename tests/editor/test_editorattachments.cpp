// Attached files in the editor: through the document and back unchanged,
// one character of the note wherever it stands, files dropped handed on.

#include "editor/AttachmentObject.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"

#include "EditorFixtures.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QTextDocument>
#include <QSignalSpy>
#include <QTest>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const Attachment Report{QStringLiteral("report.pdf"), QByteArray("%PDF\0\xff\r\n", 8)};

// What a drop or a paste hands the editor, given to it straight.
class DropTarget : public NoteEditor {
public:
    using NoteEditor::insertFromMimeData;
};

// Where an attachment's box and its caption's ink stand in a picture of
// the editor at a zoom: the box is its light fill, the ink the dark pixels
// on it right of the icon.
struct CaptionInk {
    int boxLeft = -1, boxRight = -1;
    int inkLeft = -1, inkRight = -1;
    bool found() const { return boxRight >= 0 && inkRight >= 0; }
    int inkWidth() const { return inkRight - inkLeft + 1; }
};

CaptionInk captionInk(const Attachment &attached, int zoom)
{
    NoteEditor editor;
    editor.resize(900, 200);
    editor.setBody(bodyOf({para(0, {attached})}));
    editor.setZoom(zoom);
    const QImage shot = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb fill = qRgb(0xf4, 0xf6, 0xfa);
    CaptionInk ink;
    int row = -1;
    for (int y = 0; y < shot.height() && row < 0; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == fill) {
                row = y;
                break;
            }
        }
    }
    if (row < 0)
        return ink;
    // The box's rows: from the first with its fill down while it goes on.
    int bottom = row;
    for (int y = row; y < shot.height(); ++y) {
        bool filled = false;
        for (int x = 0; x < shot.width() && !filled; ++x)
            filled = shot.pixel(x, y) == fill;
        if (!filled)
            break;
        bottom = y;
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == fill) {
                ink.boxLeft = ink.boxLeft < 0 ? x : std::min(ink.boxLeft, x);
                ink.boxRight = std::max(ink.boxRight, x);
            }
        }
    }
    const int iconEnd = ink.boxLeft + int((4 + 32 + 2) * zoom / 100.0);
    for (int y = row; y <= bottom; ++y) {
        for (int x = iconEnd; x <= ink.boxRight; ++x) {
            if (qGray(shot.pixel(x, y)) < 110) {
                ink.inkLeft = ink.inkLeft < 0 ? x : std::min(ink.inkLeft, x);
                ink.inkRight = std::max(ink.inkRight, x);
            }
        }
    }
    return ink;
}

} // namespace

class TestEditorAttachments : public QObject {
    Q_OBJECT

private slots:
    void aBodyComesBackUnchanged_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("between text") << bodyOf({para(0, {run(0, "see "), Report, run(0, " now")})});
        QTest::newRow("alone, two of one name") << bodyOf({para(1, {Report, Report}), para(0, {})});
        QTest::newRow("empty name and bytes") << bodyOf({para(0, {Attachment{}})});
        // A paragraph long enough to be shown in parts, the file in the middle.
        QTest::newRow("in a long paragraph")
            << bodyOf({para(0, {run(0, QString(LongParagraphCharacters, u'a')), Report, run(0, QString(5000, u'b'))})});
    }
    void aBodyComesBackUnchanged()
    {
        QFETCH(NoteBody, body);
        NoteEditor editor;
        editor.setBody(body);
        editor.finishLoading();
        QCOMPARE(editor.body().paragraphs, body.paragraphs);
        QCOMPARE(decodeBody(editor.storeBody()).body.paragraphs, body.paragraphs);
    }

    void theAttachmentIsFoundAtItsCharacter()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(0, {run(0, "ab"), Report, run(0, "cd")})}));
        QCOMPARE(editor.attachmentAt(1), -1);
        QCOMPARE(editor.attachmentAt(2), 2);
        QCOMPARE(editor.attachmentAt(3), -1);
        QCOMPARE(editor.attachment(2), std::optional<Attachment>(Report));
        for (const int caret : {2, 3}) {
            QTextCursor cursor = editor.textCursor();
            cursor.setPosition(caret);
            editor.setTextCursor(cursor);
            QCOMPARE(editor.attachmentAtCaret(), 2);
        }
        // Typed over, it goes as one character; Undo brings it back whole.
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(2);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QCOMPARE(editor.body().paragraphs, bodyOf({para(0, {run(0, "abxcd")})}).paragraphs);
        editor.undo();
        QCOMPARE(editor.attachment(2), std::optional<Attachment>(Report));
    }

    // Text typed after an attachment is text of the style before it, never
    // a second copy of the file.
    void typingAfterAnAttachmentIsText()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(0, {run(1, "ab")})}));
        editor.moveCursor(QTextCursor::End);
        editor.insertAttachment(Report);
        QTest::keyClicks(&editor, QStringLiteral("cd"));
        QCOMPARE(editor.body().paragraphs, bodyOf({para(0, {run(1, "ab"), Report, run(1, "cd")})}).paragraphs);
        QVERIFY(!editor.textCursor().charFormat().hasProperty(noteprops::AttachmentData));
    }

    void droppedFilesAreHandedOnAndAddressesStayText()
    {
        DropTarget editor;
        QSignalSpy dropped(&editor, &NoteEditor::filesDropped);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
        files.setText(QStringLiteral("/tmp/a.pdf"));
        editor.insertFromMimeData(&files);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(editor.toPlainText(), QString());
        QMimeData address;
        address.setUrls({QUrl(QStringLiteral("https://example.org/a.pdf"))});
        address.setText(QStringLiteral("https://example.org/a.pdf"));
        editor.insertFromMimeData(&address);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(editor.toPlainText(), QStringLiteral("https://example.org/a.pdf"));
    }

    // However long its name, an attachment's box stays a modest width.
    void aLongNameKeepsTheBoxNarrow()
    {
        QTextDocument document;
        AttachmentObject object;
        const auto width = [&](const QString &name) {
            return object.intrinsicSize(&document, 0, attachmentFormat(Attachment{name, {}}, {})).width();
        };
        const qreal shortBox = width(QStringLiteral("a.pdf"));
        const qreal longBox = width(QString(1000, u'w') + QStringLiteral(".pdf"));
        QVERIFY(longBox > shortBox);
        QCOMPARE(longBox, width(QString(300, u'w') + QStringLiteral(".pdf")));
        QVERIFY(longBox < 100 * QFontMetricsF(document.defaultFont()).horizontalAdvance(u'w'));
    }

    // At every zoom the caption is drawn whole inside its box, at the
    // zoom's size: its ink is about the zoom's share of its ink at 100%,
    // and ends before the box's right edge.
    void theCaptionFitsItsBoxAtEveryZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("50%") << 50;
        QTest::newRow("67%") << 67;
        QTest::newRow("125%") << 125;
        QTest::newRow("200%") << 200;
    }
    void theCaptionFitsItsBoxAtEveryZoom()
    {
        QFETCH(int, zoom);
        const Attachment attached{QStringLiteral("quarterly report.pdf"), QByteArray(2500, 'x')};
        const CaptionInk normal = captionInk(attached, 100);
        const CaptionInk zoomed = captionInk(attached, zoom);
        QVERIFY2(normal.found() && zoomed.found(), "no box or no caption drawn");
        QVERIFY2(zoomed.boxRight - zoomed.inkRight >= 2,
                 qPrintable(QStringLiteral("ink to %1, box to %2").arg(zoomed.inkRight).arg(zoomed.boxRight)));
        const double share = double(zoomed.inkWidth()) / normal.inkWidth();
        QVERIFY2(std::abs(share - zoom / 100.0) < 0.15 * zoom / 100.0 + 0.05, qPrintable(QString::number(share)));
    }

    void theCaptionNamesTheSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bytes") << qint64(512) << "a.txt (512 bytes)";
        QTest::newRow("megabytes") << qint64(1258291) << "a.txt (1.2 MB)";
    }
    void theCaptionNamesTheSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, caption);
        QCOMPARE(attachmentCaption(QStringLiteral("a.txt"), size), caption);
    }
};

QTEST_MAIN(TestEditorAttachments)
#include "test_editorattachments.moc"
