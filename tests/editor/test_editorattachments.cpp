// Attached files in the editor: through the document and back unchanged,
// one character of the note wherever it stands, files dropped handed on.

#include "editor/AttachmentObject.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"

#include "EditorFixtures.h"

#include <QFontMetricsF>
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
