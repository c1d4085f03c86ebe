/*
 * Checks both directions of the clipboard for lists and headings, with QMimeData objects passed
 * directly instead of through the system clipboard. mimeDataFromBody turns one fixture body into
 * HTML, plain text and the program's own format, and pasteParagraphs reads paragraphs and lists
 * back. The expected strings and block numbers all follow from the fixture, so a change to it must
 * be carried into both tests.
 */
#include "EditorFixtures.h"

#include "editor/EditorClipboard.h"
#include "notebody/PlainText.h"

#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// A heading over nested lists of three kinds and a check list.
NoteBody structured()
{
    NoteBody body = bodyOf({});
    Paragraph title(paCenter, {run(0, "Plan")});
    title.heading = 2;
    // Items refer to these by position: 0 is the numbered list, 1 the roman one nested in it, 2
    // the check list. "two" returns to list 0 after "inner", so its number must go on from "one".
    body.lists = {ListFormat{ListKind::Decimal, 1, 1}, ListFormat{ListKind::LowerRoman, 2, 1},
                  ListFormat{ListKind::Check, 1, 1}};
    body.paragraphs = {title,
                       item(0, "one"),
                       item(1, "inner"),
                       item(0, "two"),
                       item(2, "done", true),
                       item(2, "open"),
                       para(paLeft, {run(0, "end")})};
    return body;
}

} // namespace

class TestClipboardLists : public QObject {
    Q_OBJECT
private slots:
    // Copying gives other programs the structure: HTML lists nested by
    // level, check boxes, a heading, and plain text with markers.
    void copyGivesTheStructure()
    {
        // The data is not handed to the clipboard, which would take ownership, so the test has to
        // delete it.
        std::unique_ptr<QMimeData> data(mimeDataFromBody(structured()));
        const QString html = data->html();
        QVERIFY2(html.contains(QLatin1String("<h2")), qPrintable(html));
        QVERIFY(html.contains(QLatin1String("<ol type=\"1\"")));
        QVERIFY(html.contains(QLatin1String("<ol type=\"i\"")));
        QVERIFY(html.contains(QLatin1String("<li class=\"checked\"")));
        QVERIFY(html.contains(QLatin1String("<input type=\"checkbox\" checked disabled>")));
        // The first closing tag must be the nested list's. Had the outer list been closed before
        // the nested one began, a closing tag would come ahead of "inner".
        QVERIFY(html.indexOf(QLatin1String("inner")) < html.indexOf(QLatin1String("</ol>")));
        QCOMPARE(data->text(), QStringLiteral("Plan\n1. one\n    i. inner\n2. two\n[x] done\n[ ] open\nend"));

        // Qt's own reader, as another Qt program pastes it, finds the
        // nesting and the ticked box.
        QTextDocument document;
        document.setHtml(html);
        // Blocks count from 0 with the heading first, so "inner" is 2 and the ticked "done" is 4.
        const QTextBlock inner = document.findBlockByNumber(2);
        QCOMPARE(inner.text(), QStringLiteral("inner"));
        QVERIFY(inner.textList());
        QCOMPARE(inner.textList()->format().indent(), 2);
        QCOMPARE(inner.textList()->format().style(), QTextListFormat::ListLowerRoman);
        QCOMPARE(document.findBlockByNumber(4).blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
    }

    // Copy and paste between notes keeps every kind, by our own format and
    // by the HTML alone.
    void pasteBringsTheKindsBack_data()
    {
        QTest::addColumn<bool>("htmlOnly");
        QTest::newRow("our own format") << false;
        QTest::newRow("HTML alone") << true;
    }
    void pasteBringsTheKindsBack()
    {
        QFETCH(bool, htmlOnly);
        std::unique_ptr<QMimeData> copied(mimeDataFromBody(structured()));
        auto pasted = std::make_unique<QMimeData>();
        // Only one format is put into the pasted data, so each row shows that this format is
        // enough by itself; with both present, a loss in one could be hidden by the other.
        if (htmlOnly)
            pasted->setHtml(copied->html());
        else
            pasted->setData(QString::fromLatin1(clipboardformat::NoteMimeType),
                            copied->data(QString::fromLatin1(clipboardformat::NoteMimeType)));
        TextStyleSheet sheet = TextStyleSheet::initial();
        std::vector<ListFormat> lists;
        const auto paragraphs = pasteParagraphs(pasted.get(), sheet, 0, 0, &lists);
        QVERIFY(paragraphs);
        NoteBody back = bodyOf(*paragraphs);
        // The paragraphs carry only list indexes, so the lists must be put back before the body
        // can be turned into text with markers.
        back.lists = lists;
        // Plain text shows numbers, indents and ticks, but the heading appears as bare "Plan". Its
        // level is therefore checked separately.
        QCOMPARE(bodyToPlainText(back), bodyToPlainText(structured()));
        QCOMPARE(back.paragraphs[0].heading, 2);
        QCOMPARE(back.lists.size(), size_t(3));
        QCOMPARE(back.lists[2].kind, ListKind::Check);
    }
};

QTEST_MAIN(TestClipboardLists)
#include "test_clipboardlists.moc"
