// Large notes go into the editor a piece at a time between the window's
// events: the loop keeps turning, the beginning shows at once, and the note
// that comes out is the note that went in.

#include "EditorFixtures.h"

#include "editor/BodyBridge.h"
#include "editor/DocumentDisposer.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"
#include "editor/NoteLoader.h"
#include "notebody/BodyCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Plain-text note bytes of `lines` short lines.
QByteArray plainLines(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        bytes += "line " + QByteArray::number(i);
        if (i + 1 < lines)
            bytes += '\n';
    }
    return bytes;
}

// A formatted note of many paragraphs: styled runs, empty paragraphs that
// continue the style before them, separators and pictures.
NoteBody longFormattedBody(int rounds)
{
    std::vector<Paragraph> paragraphs;
    for (int i = 0; i < rounds; ++i) {
        paragraphs.push_back(para(paLeft, {run(1, "Head"), run(6, QStringLiteral("marked %1").arg(i))}));
        paragraphs.push_back(para(paRight, {}));
        paragraphs.push_back(para(paCenter, {separator(3, QColor(0, 0, 255))}));
        paragraphs.push_back(para(paJustify, {run(2, "key"), pngPicture(i % 2 ? Qt::red : Qt::blue)}));
        paragraphs.push_back(para(paLeft, {}));
    }
    return bodyOf(std::move(paragraphs), {markedStyle()});
}

bool waitLoaded(NoteEditor &editor)
{
    return QTest::qWaitFor([&editor] { return !editor.isLoading(); }, 300000);
}

} // namespace

class TestHugeNote : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheEventLoopTurning()
    {
        // Built in one go, such a note kept the loop waiting for seconds,
        // and ten times as many lines for ever.
        const int lines = 300000;
        const QByteArray stored = plainLines(lines);
        NoteEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setReadOnly(false);

        QElapsedTimer clock;
        qint64 lastTurn = 0;
        qint64 longest = 0;
        int turns = 0;
        int linesAtFirstTurn = -1;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, &editor, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - lastTurn);
            lastTurn = now;
            if (turns++ == 0)
                linesAtFirstTurn = editor.document()->blockCount();
        });
        clock.start();
        ticker.start();
        QCOMPARE(editor.openBody(stored).source, DecodedBody::PlainText);
        QVERIFY(editor.isLoading());
        QVERIFY(editor.isReadOnly());
        // The body is whole even while its end is still to come.
        QCOMPARE(editor.body().paragraphs.size(), size_t(lines));
        // That check decoded the whole note here, holding the loop: it is
        // the test's wait, not the editor's.
        lastTurn = clock.elapsed();

        QTRY_VERIFY_WITH_TIMEOUT(editor.document()->begin().text() == QStringLiteral("line 0"), 5000);
        QVERIFY(waitLoaded(editor));
        ticker.stop();
        longest = std::max(longest, clock.elapsed() - lastTurn);
        QVERIFY2(linesAtFirstTurn < lines, "the loop turned only once the whole note was in");
        QVERIFY2(turns > 20, qPrintable(QString::number(turns)));
        // Generous for a loaded machine: a piece takes some 25 ms.
        QVERIFY2(longest < 1500, qPrintable(QStringLiteral("%1 ms").arg(longest)));

        QCOMPARE(editor.document()->blockCount(), lines);
        QCOMPARE(editor.document()->lastBlock().text(), QStringLiteral("line %1").arg(lines - 1));
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!editor.isChangedSinceLoad());
        QVERIFY(!editor.document()->isUndoAvailable());
        QVERIFY(editor.body() == NoteBody::fromPlainText(QString::fromLatin1(stored)));
    }

    // A paragraph too long for one piece goes into the document in parts,
    // each cut from its runs. Stored while it is still coming, the part in
    // the document and the parts to come join up again: one run stays one
    // run, and the bytes are those of the note as it was opened.
    void aLongParagraphStoredWhileItLoadsKeepsItsRuns()
    {
        const QString words = QStringLiteral("long words ").repeated(800000);
        const NoteBody body =
            bodyOf({para(paLeft, {run(1, words), run(2, "after")}), para(paRight, {run(0, "end")})}, {markedStyle()});
        const QByteArray stored = encodeBody(body);
        NoteEditor editor;
        editor.setBody(body);
        int storesWhileLoading = 0;
        while (editor.isLoading()) {
            QCOMPARE(editor.storeBody(), stored);
            ++storesWhileLoading;
            QCoreApplication::processEvents();
        }
        QVERIFY2(storesWhileLoading > 2, qPrintable(QString::number(storesWhileLoading)));
        QCOMPARE(editor.storeBody(), stored);
    }

    // A note of many lists stored while it loads keeps every item in its
    // list, the items to come among them.
    void listsStoredWhileTheyLoadStayWhole()
    {
        NoteBody body = longFormattedBody(LargeDocumentBlocks / 5 + 400);
        for (size_t i = 0; i < body.paragraphs.size(); ++i) {
            Paragraph &paragraph = body.paragraphs[i];
            if (i % 5 == 2)
                continue; // a separator between the lists' items
            if (i % 50 == 0)
                body.lists.push_back(ListFormat{i % 100 ? ListKind::Check : ListKind::Decimal, 1 + int(i / 50 % 3), 1});
            paragraph.list = int(body.lists.size()) - 1;
            paragraph.checked = body.lists.back().kind == ListKind::Check && i % 3 == 0;
        }
        const QByteArray stored = encodeBody(body);
        NoteEditor editor;
        editor.setBody(body);
        QVERIFY(editor.isLoading());
        QCOMPARE(editor.storeBody(), stored);
        QVERIFY(waitLoaded(editor));
        QCOMPARE(editor.storeBody(), stored);
    }

    void piecesMakeTheDocumentOfOneInsert()
    {
        // More blocks than go in at once (five paragraphs a round).
        const NoteBody body = longFormattedBody(LargeDocumentBlocks / 5 + 400);
        NoteEditor editor;
        editor.setBody(body);
        QVERIFY(editor.isLoading());
        // Stored while loading and once loaded: the same bytes.
        const QByteArray stored = encodeBody(body);
        QCOMPARE(editor.storeBody(), stored);
        QVERIFY(waitLoaded(editor));
        QCOMPARE(editor.storeBody(), stored);
        QCOMPARE(describe(editor.body()), describe(body));

        // Block by block as one insertBody makes it, down to the style an
        // empty paragraph gives to typing.
        QTextDocument reference;
        QTextCursor cursor(&reference);
        StyleFormats formats;
        insertBody(cursor, body.paragraphs, body.styles, formats, true);
        QCOMPARE(editor.document()->blockCount(), reference.blockCount());
        for (QTextBlock ours = editor.document()->begin(), theirs = reference.begin(); theirs.isValid();
             ours = ours.next(), theirs = theirs.next()) {
            QCOMPARE(ours.text(), theirs.text());
            QCOMPARE(paraStyleOfBlock(ours.blockFormat()), paraStyleOfBlock(theirs.blockFormat()));
            QCOMPARE(ours.charFormat().property(noteprops::TextStyle),
                     theirs.charFormat().property(noteprops::TextStyle));
        }

        // Loaded, the note edits and undoes as any other.
        QTest::keyClicks(&editor, "x");
        QVERIFY(editor.isChangedSinceLoad());
        editor.undo();
        QCOMPARE(editor.storeBody(), stored);
    }

    // Either side of the bounds of a body put in at once: the note comes
    // out whole and equal to its body, and open for typing with nothing to
    // undo. At once, it is in when setBody returns and is laid out as Qt
    // lays out a new document, a screenful first, not piece by piece as it
    // went in (which made a note of 1 MiB take eight times as long to open).
    void theBoundsOfALoadAtOnce_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<bool>("atOnce");

        const auto paragraphs = [](int count) {
            std::vector<Paragraph> list;
            for (int i = 0; i < count; ++i)
                list.push_back(para(i % 4, {run(i % 7, QStringLiteral("paragraph %1").arg(i))}));
            return bodyOf(std::move(list), {markedStyle()});
        };
        QTest::newRow("blocks at the bound") << paragraphs(LargeDocumentBlocks) << true;
        QTest::newRow("a block over") << paragraphs(LargeDocumentBlocks + 1) << false;
        // Paragraphs just too long to be split, and one more character.
        const QString longRun =
            QStringLiteral("words ").repeated(LongParagraphCharacters / 6 + 1).left(LongParagraphCharacters);
        const int count = int(NoteLoader::AtOnceCharacters / LongParagraphCharacters);
        std::vector<Paragraph> full(size_t(count), para(paLeft, {run(1, longRun)}));
        QTest::newRow("characters at the bound") << bodyOf(full) << true;
        full.push_back(para(paRight, {run(2, "x")}));
        QTest::newRow("a character over") << bodyOf(std::move(full)) << false;
    }

    void theBoundsOfALoadAtOnce()
    {
        QFETCH(NoteBody, body);
        QFETCH(bool, atOnce);
        QCOMPARE(NoteLoader::goesInAtOnce(body), atOnce);
        NoteEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setReadOnly(false);
        QSignalSpy loaded(&editor, &NoteEditor::loaded);
        editor.setBody(body);
        QCOMPARE(editor.isLoading(), !atOnce);
        if (atOnce) {
            QCOMPARE(loaded.count(), 1);
            const QTextLayout *end = editor.document()->lastBlock().layout();
            QVERIFY2(!end || end->lineCount() == 0, "the whole note was laid out as it went in");
        }
        QVERIFY(waitLoaded(editor));
        QCOMPARE(loaded.count(), 1);
        QVERIFY(editor.body() == body);
        QCOMPARE(editor.storeBody(), encodeBody(body));
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!editor.isChangedSinceLoad());
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    void beginningShowsWhileTheRestDecodes_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("firstLine"); // as shown once the whole is in

        QTest::newRow("formatted") << encodeBody(longFormattedBody(3000)) << QStringLiteral("Headmarked 0");
        QTest::newRow("text") << plainLines(60000) << QStringLiteral("line 0");
        // The beginning is UTF-8, a byte far on is not: the whole note is
        // Windows-1252, and what was shown at first gives way to it.
        QByteArray mixed;
        while (mixed.size() < 300 * 1024)
            mixed += "caf\xC3\xA9\n";
        mixed += "na\xEFve";
        QTest::newRow("text read otherwise as a whole") << mixed << QStringLiteral("caf\u00C3\u00A9");
    }

    void beginningShowsWhileTheRestDecodes()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, firstLine);
        QVERIFY(stored.size() > 256 * 1024); // decoded on another thread
        NoteEditor editor;
        editor.setReadOnly(false);
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        editor.openBody(stored);
        QPointer<QTextDocument> shownIn = editor.document();
        // Shown before openBody returns, read-only until the whole is in.
        QVERIFY(editor.document()->blockCount() > 100);
        QVERIFY(editor.isLoading());
        QVERIFY(editor.isReadOnly());
        QCOMPARE(editor.storeBody(), encodeBody(decodeBody(stored).body));

        QVERIFY(waitLoaded(editor));
        QCOMPARE(editor.document()->begin().text(), firstLine);
        QCOMPARE(editor.storeBody(), encodeBody(decodeBody(stored).body));
        QCOMPARE(editor.document()->blockCount(), int(decodeBody(stored).body.paragraphs.size()));
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!editor.document()->isUndoAvailable());
        QCOMPARE(changed.count(), 0);
        // A body of many paragraphs goes into a document made with room for
        // it while it decoded; the one that showed its beginning is freed.
        if (decodeBody(stored).body.paragraphs.size() > size_t(LargeDocumentBlocks))
            QTRY_VERIFY(!shownIn);
    }

    void leavingALargeNoteTakesItsDocumentApartInSteps()
    {
        NoteEditor editor;
        editor.resize(400, 300);
        editor.show();
        editor.setReadOnly(false);
        editor.openBody(plainLines(100000));
        QVERIFY(waitLoaded(editor));
        QPointer<QTextDocument> first = editor.document();
        const QTextOption option = first->defaultTextOption();
        const qreal margin = first->documentMargin();
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);

        // Another large note: the first one's document waits while it loads.
        editor.openBody(plainLines(60000));
        QVERIFY(editor.document() != first);
        QVERIFY(editor.isLoading());
        QTest::qWait(300);
        QVERIFY(editor.isLoading());
        QCOMPARE(first->blockCount(), 100000);
        QVERIFY(waitLoaded(editor));
        QTRY_VERIFY_WITH_TIMEOUT(!first, 30000);
        QPointer<QTextDocument> second = editor.document();

        // A small note is shown at once, in a document set up as the first.
        const NoteBody next = bodyOf({para(paCenter, {run(1, "next"), separator(3)})});
        editor.setBody(next);
        QVERIFY(editor.document() != second);
        QVERIFY(editor.body() == next);
        QCOMPARE(editor.document()->defaultTextOption().wrapMode(), option.wrapMode());
        QCOMPARE(editor.document()->documentMargin(), margin);
        QVERIFY(editor.document()->documentLayout()->handlerForObject(noteprops::SeparatorObject));
        QTRY_VERIFY_WITH_TIMEOUT(!second, 30000);
        // Taking them apart was no change to any note.
        QCOMPARE(changed.count(), 0);

        // The new document edits and undoes as the first did.
        QTest::keyClicks(&editor, "x");
        QCOMPARE(changed.count(), 1);
        QVERIFY(editor.isChangedSinceLoad());
        editor.undo();
        QVERIFY(editor.body() == next);
    }

    void searchHitAheadOfTheLoadIsSelectedOnArrival_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("selected");

        const int lines = 40000;
        QTest::newRow("huge, piece by piece")
            << plainLines(lines) << lines - 2 << 5 << QString::number(lines - 2).left(3);
        // Decoded on another thread, then put in at once.
        QTest::newRow("ordinary, decoded elsewhere")
            << encodeBody(longFormattedBody(3000)) << 5 * 2900 << 4 << QStringLiteral("marked");
    }

    void searchHitAheadOfTheLoadIsSelectedOnArrival()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, paragraph);
        QFETCH(int, offset);
        QFETCH(QString, selected);
        NoteEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.openBody(stored);
        QVERIFY(editor.isLoading());
        editor.selectInParagraph(paragraph, offset, int(selected.size()));
        QVERIFY(waitLoaded(editor));
        QCOMPARE(editor.textCursor().selectedText(), selected);
        QCOMPARE(editor.document()->findBlock(editor.textCursor().position()).blockNumber(), paragraph);
        // In sight: the load's return to the top comes before the hit.
        QVERIFY(editor.viewport()->rect().intersects(editor.cursorRect()));
    }

    void damagedLargeBodyStaysReadOnly()
    {
        NoteEditor editor;
        QSignalSpy unreadable(&editor, &NoteEditor::unreadable);
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        const QByteArray damaged = encodeBody(longFormattedBody(3000)) + "x";
        QVERIFY(damaged.size() > 256 * 1024);
        QCOMPARE(editor.openBody(damaged).source, DecodedBody::Native);
        QVERIFY(unreadable.wait(60000) || unreadable.count() == 1);
        QVERIFY(!unreadable.first().first().toString().isEmpty());
        editor.setReadOnly(false);
        QVERIFY(editor.isReadOnly());
        QVERIFY(!editor.isLoading());
        QCOMPARE(editor.toPlainText(), QString());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!editor.isChangedSinceLoad());
    }

    void anotherNoteReplacesOneStillLoading()
    {
        // The first note is still decoding, then still going in, when the
        // next one comes: only the next one shows.
        for (const bool decoded : {false, true}) {
            NoteEditor editor;
            QSignalSpy unreadable(&editor, &NoteEditor::unreadable);
            editor.openBody(plainLines(60000));
            if (decoded)
                QTRY_VERIFY_WITH_TIMEOUT(editor.document()->blockCount() > 1, 60000);
            const NoteBody small = bodyOf({para(paCenter, {run(1, "next note")})});
            editor.setBody(small);
            QVERIFY(!editor.isLoading());
            QTest::qWait(500);
            QCOMPARE(editor.toPlainText(), QStringLiteral("next note"));
            QVERIFY(editor.body() == small);
            QCOMPARE(unreadable.count(), 0);
        }
    }
};

QTEST_MAIN(TestHugeNote)
#include "test_hugenote.moc"
