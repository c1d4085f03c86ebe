// A very long paragraph is shown as several blocks. The note that comes out
// is the note that went in, and editing at and across the splits does what
// it does in any paragraph: checked against the same edit on the plain text.

#include "EditorFixtures.h"

#include "editor/BodyBridge.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Sentences of varied length, `length` characters in all.
QString prose(qsizetype length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("Sentence %1 has some words in it%2 ").arg(i).arg(i % 3 ? "." : ",");
    return text.left(length);
}

bool waitLoaded(NoteEditor &editor)
{
    return QTest::qWaitFor([&editor] { return !editor.isLoading(); }, 60000);
}

// Shows `body` in an editor open for typing, and waits until it is all in.
bool openForEditing(NoteEditor &editor, const NoteBody &body)
{
    editor.setReadOnly(false);
    editor.setBody(body);
    return waitLoaded(editor);
}

// The paragraphs' texts, a paragraph break as '\n' and an object as U+FFFC.
QString flatText(const NoteBody &body)
{
    QStringList paragraphs;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString text;
        for (const BodyItem &item : paragraph.items) {
            const auto *run = std::get_if<TextRun>(&item);
            text += run ? run->text : QString(QChar::ObjectReplacementCharacter);
        }
        paragraphs << text;
    }
    return paragraphs.join(u'\n');
}

// The document position of a place in flatText().
int documentPosition(const NoteEditor &editor, const QString &flat, int place, bool preferNextBlock)
{
    const int paragraph = int(flat.left(place).count(u'\n'));
    const int start = int(flat.lastIndexOf(u'\n', place - 1)) + 1;
    return paragraphPosition(*editor.document(), paragraph, place - start, preferNextBlock);
}

// Where the blocks after the first of a paragraph shown in parts begin, in
// flatText() places.
std::vector<int> splitPlaces(const NoteEditor &editor)
{
    std::vector<int> places;
    int place = 0;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (continuesParagraph(block))
            places.push_back(place);
        else if (block.position() > 0)
            ++place; // the paragraph break
        place += block.length() - 1;
    }
    return places;
}

// A paragraph is shown in blocks no longer than one that is shown whole.
void checkParts(const NoteEditor &editor)
{
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.length() - 1 <= LongParagraphCharacters, qPrintable(QString::number(block.length())));
}

// A long paragraph of 30,000 characters between short ones.
constexpr int LongLength = 30000;
NoteBody longBetweenShort()
{
    return bodyOf({para(paCenter, {run(1, "Title")}), para(paLeft, {run(0, "Before it")}),
                   para(paLeft, {run(0, prose(LongLength))}), para(paRight, {run(1, "After it")})});
}

int longStart(const QString &flat)
{
    return int(flat.indexOf(u'\n', flat.indexOf(u'\n') + 1)) + 1;
}

} // namespace

class TestDisplayBlocks : public QObject {
    Q_OBJECT
private slots:
    void longParagraphsComeBackWhole_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<int>("blocks");

        QTest::newRow("prose") << bodyOf({para(paJustify, {run(0, prose(50000))})}) << 7;
        QTest::newRow("at the limit, shown whole")
            << bodyOf({para(paLeft, {run(0, prose(LongParagraphCharacters))})}) << 1;
        // No space to split at, and a hard cut that would fall between the
        // halves of a surrogate pair.
        QString faces = QStringLiteral("a");
        while (faces.size() < 40000)
            faces += QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("no spaces, surrogate pairs") << bodyOf({para(paLeft, {run(0, faces)})}) << 5;
        QTest::newRow("styles, objects, paragraphs around")
            << bodyOf({para(paCenter, {run(1, "Title")}),
                       para(paLeft,
                            {run(0, prose(7000)), run(6, prose(5000)), pngPicture(Qt::red), run(6, prose(9000)),
                             separator(3, QColor(0, 0, 255)), run(2, prose(9000))}),
                       para(paRight, {})},
                      {markedStyle()})
            << 6;
    }

    void longParagraphsComeBackWhole()
    {
        QFETCH(NoteBody, body);
        QFETCH(int, blocks);
        const QByteArray stored = encodeBody(body);
        NoteEditor editor;
        editor.setBody(body);
        // Stored before the end is in: the parts still to come join the
        // parts already in.
        QCOMPARE(editor.storeBody(), stored);
        QVERIFY(waitLoaded(editor));
        QCOMPARE(describe(editor.body()), describe(body));
        QCOMPARE(editor.storeBody(), stored);
        QCOMPARE(editor.document()->blockCount(), blocks);
        checkParts(editor);

        // Put in at once, as a paste puts it, the same blocks come out.
        QTextDocument reference;
        QTextCursor cursor(&reference);
        StyleFormats formats;
        insertBody(cursor, body.paragraphs, body.styles, formats, true);
        QCOMPARE(reference.blockCount(), blocks);
        for (QTextBlock ours = editor.document()->begin(), theirs = reference.begin(); theirs.isValid();
             ours = ours.next(), theirs = theirs.next()) {
            QCOMPARE(ours.text(), theirs.text());
            QCOMPARE(continuesParagraph(ours), continuesParagraph(theirs));
        }
    }

    void editsAtAndAcrossSplits_data()
    {
        QTest::addColumn<int>("split"); // which split the edit is at
        QTest::addColumn<int>("from");  // places relative to it
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("nextBlock"); // a place at the split: the start of the part after it
        QTest::addColumn<QString>("keys");   // "\r" Enter, "\b" Backspace, "\x7f" Delete

        QTest::newRow("enter at the start of a part") << 0 << 0 << 0 << true << "\r";
        QTest::newRow("enter at the end of a part") << 0 << 0 << 0 << false << "\r";
        QTest::newRow("enter inside a part") << 1 << 7 << 7 << true << "\r";
        QTest::newRow("backspace at the start of a part") << 0 << 0 << 0 << true << "\b";
        QTest::newRow("delete at the end of a part") << 1 << 0 << 0 << false << "\x7f";
        QTest::newRow("typing over a split") << 0 << -3 << 3 << true << "XY";
        QTest::newRow("deleting from the paragraph before into a part") << 0 << -99999 << 2 << true << "\b";
        QTest::newRow("deleting from a part into the paragraph after") << 2 << 4 << 99999 << true << "\x7f";
        QTest::newRow("enter over a split") << 1 << -2 << 2 << true << "\r";
    }

    void editsAtAndAcrossSplits()
    {
        QFETCH(int, split);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, nextBlock);
        QFETCH(QString, keys);

        const NoteBody original = longBetweenShort();
        NoteEditor editor;
        editor.show();
        QVERIFY(openForEditing(editor, original));
        const QString flat = flatText(original);
        const std::vector<int> splits = splitPlaces(editor);
        QCOMPARE(splits.size(), size_t(3));

        // Places far off stop at the long paragraph's ends, a character into
        // the paragraph before or after.
        const int first = longStart(flat), last = first + LongLength;
        const int start = std::clamp(splits[split] + from, first - 2, last + 2);
        const int end = std::clamp(splits[split] + to, first - 2, last + 2);
        select(editor, documentPosition(editor, flat, start, nextBlock),
               documentPosition(editor, flat, end, nextBlock));

        QString expected = flat;
        expected.remove(start, end - start);
        int caret = start;
        for (const QChar key : keys) {
            if (key == u'\r') {
                QTest::keyClick(&editor, Qt::Key_Return);
                expected.insert(caret++, u'\n');
            } else if (key == u'\b') {
                QTest::keyClick(&editor, Qt::Key_Backspace);
                if (start == end)
                    expected.remove(--caret, 1);
            } else if (key == u'\x7f') {
                QTest::keyClick(&editor, Qt::Key_Delete);
                if (start == end)
                    expected.remove(caret, 1);
            } else {
                QTest::keyClick(&editor, key.toLatin1());
                expected.insert(caret++, key);
            }
        }
        QCOMPARE(flatText(editor.body()), expected);

        // Undone, the note is the one loaded, split where it was.
        while (editor.document()->isUndoAvailable())
            editor.undo();
        QCOMPARE(describe(editor.body()), describe(original));
        QCOMPARE(splitPlaces(editor), splits);
    }

    void paragraphStyleCoversEveryPart()
    {
        const NoteBody original = longBetweenShort();
        NoteEditor editor;
        QVERIFY(openForEditing(editor, original));
        const QString flat = flatText(original);
        const int split = splitPlaces(editor)[1];
        placeCaret(editor, documentPosition(editor, flat, split + 10, true));

        editor.applyParagraphStyle(paCenter);
        NoteBody expected = original;
        expected.paragraphs[2].paraStyle = paCenter;
        QCOMPARE(describe(editor.body()), describe(expected));
        QCOMPARE(editor.caretParaStyle(), int(paCenter));
        const QTextBlock first = editor.document()->findBlock(documentPosition(editor, flat, longStart(flat), true));
        for (QTextBlock block = first; block != paragraphLastBlock(first).next(); block = block.next())
            QCOMPARE(paraStyleOfBlock(block.blockFormat()), int(paCenter));
        QCOMPARE(paraStyleOfBlock(first.previous().blockFormat()), int(paLeft));
        QCOMPARE(paraStyleOfBlock(paragraphLastBlock(first).next().blockFormat()), int(paRight));
        editor.undo();
        QCOMPARE(describe(editor.body()), describe(original));
    }

    void selectionsAcrossSplits()
    {
        const NoteBody original =
            bodyOf({para(paLeft, {run(0, "Before it")}), para(paLeft, {run(0, prose(12000)), run(1, prose(12000))})});
        NoteEditor editor;
        QVERIFY(openForEditing(editor, original));
        const QString flat = flatText(original);
        const int split = splitPlaces(editor).front();
        const int inParagraph = split - int(flat.indexOf(u'\n')) - 1;
        const QString text = flat.mid(flat.indexOf(u'\n') + 1);

        // A search hit over the split: selected as found, copied without a break.
        editor.selectInParagraph(1, inParagraph - 4, 9);
        editor.copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), text.mid(inParagraph - 4, 9));

        // The caret counts items as the note does: past the split, the same run.
        placeCaret(editor, documentPosition(editor, flat, split + 5, true));
        QCOMPARE(editor.caretItem(), 1);
        QCOMPARE(editor.caretOffset(), inParagraph + 5);
        placeCaret(editor, documentPosition(editor, flat, int(flat.size()) - 2, true));
        QCOMPARE(editor.caretItem(), 2);
        QCOMPARE(editor.caretOffset(), 12000 - 2);

        // A style given to a selection over the split.
        editor.selectInParagraph(1, inParagraph - 4, 9);
        editor.applyStyleConversion([](int) { return 2; });
        NoteBody expected = original;
        expected.paragraphs[1].items = {run(0, text.left(inParagraph - 4)), run(2, text.mid(inParagraph - 4, 9)),
                                        run(0, text.mid(inParagraph + 5, 12000 - inParagraph - 5)),
                                        run(1, text.mid(12000))};
        QCOMPARE(describe(editor.body()), describe(expected));
    }

    void separatorAtASplitGetsAParagraphOfItsOwn()
    {
        const NoteBody original = longBetweenShort();
        NoteEditor editor;
        QVERIFY(openForEditing(editor, original));
        const QString flat = flatText(original);
        const int split = splitPlaces(editor).front();
        placeCaret(editor, documentPosition(editor, flat, split, true));
        editor.insertSeparator(3, QColor(0, 0, 255));
        const NoteBody body = editor.body();
        QCOMPARE(body.paragraphs.size(), size_t(6));
        QVERIFY(body.paragraphs[3].items == std::vector<BodyItem>{separator(3, QColor(0, 0, 255))});
        QCOMPARE(flatText(body), QString(flat).insert(split, QStringLiteral("\n\uFFFC\n")));
    }
};

QTEST_MAIN(TestDisplayBlocks)
#include "test_displayblocks.moc"
