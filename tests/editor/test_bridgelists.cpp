/*
 * Checks that lists, check items and headings survive a trip through NoteEditor, and that a
 * document built from HTML is read into the same model. Table rows build a NoteBody, setBody shows
 * it, and body() and storeBody() are compared with the original and its encoding. Paragraphs name
 * their list by its index in the body's lists, so the order in which a test gives its ListFormats
 * is part of its data. Each test makes its own editor or document, so the tests don't depend on
 * their order.
 */
#include "EditorFixtures.h"

#include "editor/BridgeLists.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// The heading level is a field apart from the paragraph style, so a heading can be aligned like
// other paragraphs.
Paragraph headed(int level, int paraStyle, const QString &text)
{
    Paragraph p(paraStyle, {run(0, text)});
    p.heading = level;
    return p;
}

// The lists are stored in the order given, and the first argument of item() is an index into them,
// so both arguments must be changed together.
NoteBody withLists(std::vector<ListFormat> lists, std::vector<Paragraph> paragraphs)
{
    NoteBody body = bodyOf(std::move(paragraphs));
    body.lists = std::move(lists);
    return body;
}

// Lists nested eight deep, one of each kind.
NoteBody deepLists()
{
    const ListKind kinds[] = {ListKind::Bullet,     ListKind::Decimal,    ListKind::LowerLetter, ListKind::UpperLetter,
                              ListKind::LowerRoman, ListKind::UpperRoman, ListKind::Check,       ListKind::Bullet};
    std::vector<ListFormat> lists;
    std::vector<Paragraph> paragraphs;
    // Levels count from 1 but list indexes from 0: level 7 uses kinds[6], the check kind, and its
    // paragraph points at list 6. That is why level 7 is the one that is ticked.
    for (int level = 1; level <= 8; ++level) {
        lists.push_back(ListFormat{kinds[level - 1], level, 1});
        paragraphs.push_back(item(level - 1, QStringLiteral("level %1").arg(level), level == 7));
    }
    return withLists(std::move(lists), std::move(paragraphs));
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestBridgeLists : public QObject {
    Q_OBJECT
private slots:
    // What the editor shows comes back as the body it was given, and stores
    // the same bytes.
    void bodiesComeBackAsTheyWent_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("nested eight deep") << deepLists();
        // Both items name list 0 while the paragraph between names none. Reading the second item
        // as a new list would give two lists and a different body.
        QTest::newRow("a list goes on past a paragraph between its items") << withLists(
            {ListFormat{ListKind::Decimal, 1, 1}}, {item(0, "one"), para(paLeft, {run(0, "between")}), item(0, "two")});
        // The two formats are equal, so only the index tells the lists apart; joining neighbours
        // by format would fail here.
        QTest::newRow("two lists side by side stay two")
            << withLists({ListFormat{ListKind::Bullet, 1, 1}, ListFormat{ListKind::Bullet, 1, 1}},
                         {item(0, "first"), item(1, "second")});
        QTest::newRow("check list, ticked and not") << withLists(
            {ListFormat{ListKind::Check, 1, 1}}, {item(0, "done", true), item(0, "to do"), item(0, "done too", true)});
        // The last value is the list's first number, so the two items count as 4 and 5.
        QTest::newRow("a list starting at 4")
            << withLists({ListFormat{ListKind::UpperRoman, 1, 4}}, {item(0, "four"), item(0, "five")});
        QTest::newRow("headings, aligned") << bodyOf({headed(1, paCenter, "Title"), headed(2, paLeft, "Part"),
                                                      headed(3, paRight, "Piece"), para(paJustify, {run(0, "text")})});
        // Built by hand so that the paragraph belongs to list 0 without holding any text run.
        QTest::newRow("an empty item") << withLists({ListFormat{ListKind::Bullet, 1, 1}}, {item(0, "a"), [] {
                                                                                               Paragraph p;
                                                                                               p.list = 0;
                                                                                               return p;
                                                                                           }()});
    }
    void bodiesComeBackAsTheyWent()
    {
        QFETCH(NoteBody, body);
        NoteEditor editor;
        editor.setBody(body);
        QCOMPARE(editor.body(), body);
        QCOMPARE(editor.storeBody(), encodeBody(body));
    }

    // The document shows the lists with Qt's own pieces: a nested list is
    // indented by its level, numbers count the list's own items only, and a
    // check item carries its box.
    void theDocumentShowsTheLists()
    {
        NoteEditor editor;
        editor.setBody(withLists({ListFormat{ListKind::Decimal, 1, 1}, ListFormat{ListKind::Check, 2, 1}},
                                 {item(0, "one"), item(1, "ticked", true), item(1, "open"), item(0, "two")}));
        QTextBlock block = editor.document()->begin();
        QTextList *numbers = block.textList();
        // textList() is null for a block outside a list, so this must hold before the format is
        // read.
        QVERIFY(numbers);
        QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(numbers->format().indent(), 1);
        block = block.next();
        QTextList *checks = block.textList();
        QVERIFY(checks && checks != numbers);
        QCOMPARE(checks->format().indent(), 2);
        QCOMPARE(block.blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
        QCOMPARE(block.next().blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
        block = block.next().next();
        // The outer list has to resume as the same QTextList object after the nested items. This
        // block is the fourth in the document but the second in its list, hence "2." below.
        QCOMPARE(block.textList(), numbers);
        QCOMPARE(numbers->itemText(block), QStringLiteral("2."));
    }

    // A list pasted from elsewhere has no kind of ours: its style says it,
    // and boxes on its items make it a check list.
    void foreignListsAreReadFromTheirLooks()
    {
        QTextDocument document;
        // This gives four blocks: "one" and "two" in the outer list, "inner" in the nested one,
        // and the heading. The indexes checked below follow that order.
        document.setHtml(QStringLiteral("<ol type=\"i\"><li>one</li><li>two<ul><li>inner</li></ul></li></ol>"
                                        "<h2>Head</h2>"));
        TextStyleSheet sheet = TextStyleSheet::initial();
        std::vector<ListFormat> lists;
        BodyReadOptions options;
        options.foreign = true;
        // The reader fills this vector through the pointer, and the paragraphs' list indexes refer
        // to it.
        options.lists = &lists;
        const std::vector<Paragraph> paragraphs = readParagraphs(document, sheet, options);
        QCOMPARE(lists.size(), size_t(2));
        QCOMPARE(lists[0].kind, ListKind::LowerRoman);
        QCOMPARE(lists[1].kind, ListKind::Bullet);
        QCOMPARE(lists[1].level, 2);
        QCOMPARE(paragraphs.size(), size_t(4));
        QCOMPARE(paragraphs[2].list, 1);
        QCOMPARE(paragraphs[3].heading, 2);
        // -1 marks a paragraph that is in no list; the heading must not be drawn into the list
        // before it.
        QCOMPARE(paragraphs[3].list, -1);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestBridgeLists)
#include "test_bridgelists.moc"
