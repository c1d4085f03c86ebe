#include "EditorFixtures.h"

#include "editor/CodeBlocks.h"
#include "editor/CodeHighlighter.h"
#include "editor/CodeLanguages.h"
#include "editor/CodeScanner.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const char *const KindNames[] = {"keyword",   "type", "string",    "comment", "number",
                                 "directive", "tag",  "attribute", "variable"};

// The pieces of a line as "kind:text", space separated.
QString piecesOf(const QString &language, const QString &line, int state, int *endState = nullptr)
{
    const LanguageRules *rules = rulesForLanguage(language);
    if (!rules)
        return QStringLiteral("no rules");
    std::vector<CodePiece> pieces;
    const int end = scanCodeLine(*rules, line, state, pieces);
    if (endState)
        *endState = end;
    QStringList out;
    for (const CodePiece &piece : pieces)
        out << QString::fromLatin1(KindNames[int(piece.kind)]) + u':' + line.mid(piece.start, piece.length);
    return out.join(u' ');
}

// The colours laid over a block's text by the highlighter, as "text=#rrggbb".
QStringList colouredPieces(const QTextBlock &block)
{
    QStringList out;
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        out << block.text().mid(range.start, range.length) + u'=' + range.format.foreground().color().name();
    return out;
}

struct Editor : TypedEditor {
    // The document's lines, code ones marked "c|".
    QStringList lines() const
    {
        QStringList out;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
            out << (isCodeLine(block) ? QStringLiteral("c|") : QStringLiteral("-|")) + block.text();
        return out;
    }
    // Fills the document with `count` lines of C and makes them one code
    // block.
    void fillCode(int count, const QString &firstLine, const QString &line)
    {
        QTextCursor cursor(editor.document());
        cursor.beginEditBlock();
        cursor.insertText(firstLine);
        for (int i = 1; i < count; ++i) {
            cursor.insertBlock();
            cursor.insertText(line);
        }
        cursor.endEditBlock();
        editor.selectAll();
        editor.toggleCodeBlock();
        editor.setCodeLanguage(QStringLiteral("cpp"));
        editor.moveCursor(QTextCursor::Start);
    }
    void paint()
    {
        editor.viewport()->repaint();
        QCoreApplication::processEvents();
    }
};

// A note of a paragraph, a code block of `lines` in `language` and a
// paragraph.
NoteBody codeNote(const QStringList &lines, const QString &language)
{
    NoteBody body = NoteBody::empty();
    body.paragraphs = {Paragraph(paLeft, {TextRun{0, QStringLiteral("before")}})};
    body.blocks.push_back(CodeBlock{language});
    for (const QString &line : lines) {
        Paragraph p(paLeft);
        if (!line.isEmpty()) // an empty line is a paragraph without items
            p.items.push_back(TextRun{0, line});
        p.block = 0;
        body.paragraphs.push_back(p);
    }
    body.paragraphs.push_back(Paragraph(paLeft, {TextRun{0, QStringLiteral("after")}}));
    return body;
}

QString keywordColour()
{
    return CodeHighlighter::colourOf(CodeToken::Keyword).name();
}

} // namespace

class TestCodeBlocks : public QObject {
    Q_OBJECT
private slots:
    void languagesFoundByTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("stored name") << "cpp"
                                     << "cpp";
        QTest::newRow("shown name, other case") << "c/C++"
                                                << "cpp";
        QTest::newRow("alias") << "C++"
                               << "cpp";
        QTest::newRow("python alias") << "py"
                                      << "python";
        QTest::newRow("bash") << " Bash "
                              << "shell";
        QTest::newRow("html") << "HTML"
                              << "html";
        QTest::newRow("svg is xml") << "svg"
                                    << "xml";
        QTest::newRow("unknown") << "cobol"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void languagesFoundByTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        const LanguageRules *rules = rulesForLanguage(name);
        QCOMPARE(rules ? QString(rules->storedName) : QString(), stored);
    }

    // Each language's pieces, and what a line leaves open for the next.
    void linesScanIntoPieces_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<int>("endState");
        using namespace codestate;
        QTest::newRow("c words") << "cpp"
                                 << "int main() { return 0x1F; }" << Normal << "type:int keyword:return number:0x1F"
                                 << Normal;
        QTest::newRow("c word inside a name") << "cpp"
                                              << "int_x returned" << Normal << "" << Normal;
        QTest::newRow("c string with an escaped quote, then a comment")
            << "cpp"
            << R"(s = "a\"b"; // if)" << Normal << R"(string:"a\"b" comment:// if)" << Normal;
        QTest::newRow("c directive") << "cpp"
                                     << "  #include <x>" << Normal << "directive:#include <x>" << Normal;
        QTest::newRow("c comment opens") << "cpp"
                                         << "x /* if" << Normal << "comment:/* if" << BlockComment;
        QTest::newRow("c comment goes on and ends")
            << "cpp"
            << "still */ while" << BlockComment << "comment:still */ keyword:while" << Normal;
        QTest::newRow("c comment goes on over a whole line")
            << "cpp"
            << "return" << BlockComment << "comment:return" << BlockComment;
        QTest::newRow("python triple string opens")
            << "python"
            << "x = \"\"\"doc if" << Normal << "string:\"\"\"doc if" << TripleDouble;
        QTest::newRow("python triple string ends")
            << "python"
            << "end''' if" << TripleSingle << "string:end''' keyword:if" << Normal;
        QTest::newRow("python one-line string ends with its line") << "python"
                                                                   << "x = 'open" << Normal << "string:'open" << Normal;
        QTest::newRow("python comment") << "python"
                                        << "def f(): # return" << Normal << "keyword:def comment:# return" << Normal;
        QTest::newRow("shell words and variables") << "shell"
                                                   << "for f in $HOME ${X:-y} $1; do" << Normal
                                                   << "keyword:for keyword:in variable:$HOME variable:${X:-y} "
                                                      "variable:$1 keyword:do"
                                                   << Normal;
        QTest::newRow("shell string goes on") << "shell"
                                              << "echo \"two" << Normal << "type:echo string:\"two" << OpenString;
        QTest::newRow("shell string ends") << "shell"
                                           << "lines\" fi" << OpenString << "string:lines\" keyword:fi" << Normal;
        QTest::newRow("json")
            << "json"
            << R"({"key": "value", "n": -1.5e3, "t": true})" << Normal
            << R"(attribute:"key" string:"value" attribute:"n" number:1.5e3 attribute:"t" keyword:true)" << Normal;
        QTest::newRow("html tag") << "html"
                                  << R"(<a href="x" data-y='z'>&amp;</a>)" << Normal
                                  << R"(tag:<a attribute:href string:"x" attribute:data-y string:'z' tag:> )"
                                     R"(number:&amp; tag:</a tag:>)"
                                  << Normal;
        QTest::newRow("html comment opens") << "html"
                                            << "<!-- <b>" << Normal << "comment:<!-- <b>" << BlockComment;
        QTest::newRow("xml tag goes on") << "xml"
                                         << "<node attr=\"a" << Normal << "tag:<node attribute:attr string:\"a"
                                         << InTagDouble;
        QTest::newRow("xml tag ends") << "xml"
                                      << "b\" other=\"1\"/>" << InTagDouble
                                      << "string:b\" attribute:other string:\"1\" tag:/>" << Normal;
        QTest::newRow("sql ignores case") << "sql"
                                          << "Select name FROM t where id = 'x" << Normal
                                          << "keyword:Select keyword:FROM keyword:where string:'x" << OpenString;
        QTest::newRow("sql comment") << "sql"
                                     << "-- select" << Normal << "comment:-- select" << Normal;
        QTest::newRow("an unknown state is normal") << "cpp"
                                                    << "return" << 999 << "keyword:return" << Normal;
    }
    void linesScanIntoPieces()
    {
        QFETCH(QString, language);
        QFETCH(QString, line);
        QFETCH(int, state);
        QFETCH(QString, pieces);
        QFETCH(int, endState);
        int end = -1;
        QCOMPARE(piecesOf(language, line, state, &end), pieces);
        QCOMPARE(end, endState);
    }

    // Tab inserts a tab (or spaces as set), Enter starts a line indented
    // as the one before, "* " and typed addresses stay text, and Enter on
    // the empty last line leaves the block.
    void keysInACodeBlock()
    {
        Editor e;
        e.type("before");
        e.key(Qt::Key_Return);
        e.editor.toggleCodeBlock();
        QVERIFY(e.editor.caretInCode());
        e.type("if (x) {");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Tab);
        e.type("* y; http://example.org ");
        e.key(Qt::Key_Return);
        e.type("z;");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Backspace);
        e.type("}");
        e.editor.setTabsInCode(false);
        e.editor.setSpacesInTab(2);
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Tab);
        e.type("s");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Backspace);
        e.key(Qt::Key_Backspace);
        e.key(Qt::Key_Return); // the empty last line leaves the block
        e.type("after");
        QCOMPARE(e.lines(),
                 (QStringList{"-|before", "c|if (x) {", "c|\t* y; http://example.org ", "c|\tz;", "c|}", "c|  s",
                              "-|after"}));
        const NoteBody body = e.editor.body();
        for (const Paragraph &paragraph : body.paragraphs) {
            QCOMPARE(paragraph.list, -1);
            for (const BodyItem &item : paragraph.items)
                QVERIFY(!std::get<TextRun>(item).isLink());
        }
    }

    // ``` and a language typed on a paragraph of its own start a code block
    // on Enter; the fence is not kept, and elsewhere it is text.
    void fenceStartsACodeBlock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("language");
        QTest::newRow("with a language") << "```cpp" << QStringList{"-|x", "c|int"} << "cpp";
        QTest::newRow("without") << "```" << QStringList{"-|x", "c|int"} << "";
        QTest::newRow("after text") << "a ```cpp" << QStringList{"-|x", "-|a ```cpp", "-|int"} << "";
        QTest::newRow("a name with a space") << "```c pp" << QStringList{"-|x", "-|```c pp", "-|int"} << "";
    }
    void fenceStartsACodeBlock()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, language);
        Editor e;
        e.type("x");
        e.key(Qt::Key_Return);
        e.type(typed);
        e.key(Qt::Key_Return);
        e.type("int");
        QCOMPARE(e.lines(), lines);
        QCOMPARE(e.editor.caretCodeLanguage(), language);
    }

    // Ctrl+Enter leaves the block from any line: a normal paragraph after
    // its last line; the item ticking that Ctrl+Enter does elsewhere is not
    // done.
    void ctrlEnterLeavesTheBlock()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        e.type("a");
        e.key(Qt::Key_Return);
        e.type("b");
        e.key(Qt::Key_Up);
        e.key(Qt::Key_Return, Qt::ControlModifier);
        e.type("text");
        QCOMPARE(e.lines(), (QStringList{"c|a", "c|b", "-|text"}));
        QVERIFY(!e.editor.caretInCode());
        QVERIFY(e.editor.currentCharFormat().property(QTextFormat::FontFixedPitch).isNull());
    }

    // The command on code takes the paragraphs out again, with their own
    // look; on a list item it makes a code line of it, out of the list.
    void codeBlockCommandToggles()
    {
        Editor e;
        e.editor.applyList(ListKind::Bullet);
        e.type("item");
        e.editor.toggleCodeBlock();
        QCOMPARE(e.lines(), QStringList{"c|item"});
        QVERIFY(!e.editor.document()->begin().textList());
        QVERIFY(e.editor.document()->begin().begin().fragment().charFormat().fontFixedPitch());
        e.editor.toggleCodeBlock();
        QCOMPARE(e.lines(), QStringList{"-|item"});
        QVERIFY(!e.editor.document()->begin().begin().fragment().charFormat().fontFixedPitch());
    }

    // Bold in code stays in code's monospace look, selected or typed.
    void formattingKeepsTheCodeLook()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        e.type("int x;");
        e.editor.selectAll();
        e.editor.applyStyleConversion(StyleConversion::flag(ffBold, true));
        e.key(Qt::Key_End);
        e.editor.applyStyleConversion(StyleConversion::flag(ffBold, false));
        e.type("y");
        const QTextBlock line = e.editor.document()->begin();
        for (auto it = line.begin(); !it.atEnd(); ++it)
            QVERIFY2(it.fragment().charFormat().fontFixedPitch(), qPrintable(it.fragment().text()));
        QCOMPARE(line.text(), QStringLiteral("int x;y"));
    }

    // A list or a heading made of a line of code takes it out of its block,
    // in the same undo step.
    void listOrHeadingLeavesCode()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        e.type("a");
        e.key(Qt::Key_Return);
        e.type("b");
        e.editor.applyList(ListKind::Bullet);
        QCOMPARE(e.lines(), (QStringList{"c|a", "-|b"}));
        QVERIFY(e.editor.document()->lastBlock().textList());
        e.editor.undoOrRedo(NoteEditor::Step::Undo);
        QCOMPARE(e.lines(), (QStringList{"c|a", "c|b"}));
        e.key(Qt::Key_Up);
        e.editor.applyHeading(2);
        QCOMPARE(e.lines(), (QStringList{"-|a", "c|b"}));
        QCOMPARE(e.editor.body().paragraphs.front().heading, 2);
    }

    // Two code blocks side by side stay two, each with its language.
    void languageIsPerBlock()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        e.editor.setCodeLanguage(QStringLiteral("python"));
        e.type("x");
        e.key(Qt::Key_Return, Qt::ControlModifier);
        e.editor.toggleCodeBlock();
        e.editor.setCodeLanguage(QStringLiteral("sql"));
        e.type("y");
        QTextBlock first = e.editor.document()->begin();
        QCOMPARE(codeLanguageOf(first), QStringLiteral("python"));
        QCOMPARE(codeLanguageOf(first.next()), QStringLiteral("sql"));
        QVERIFY(!sameCodeBlock(first, first.next()));
    }

    // Pasted text goes into code as plain text, tabs and all.
    void pasteIntoCodeIsPlainText()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        auto *mime = new QMimeData;
        mime->setText(QStringLiteral("a\tb\r\n  c"));
        mime->setHtml(QStringLiteral("<b>other</b>"));
        QGuiApplication::clipboard()->setMimeData(mime);
        e.editor.paste();
        QCOMPARE(e.lines(), (QStringList{"c|a\tb", "c|  c"}));
    }

    // Code copied from a note and pasted into another paragraph of a note
    // is a code block again, in its language, beside the one it came from.
    void copiedCodePastesAsCode()
    {
        Editor e;
        e.editor.setBody(codeNote({"int a;", "\tint b;"}, QStringLiteral("cpp")));
        QTextCursor code(e.editor.document()->findBlockByNumber(1));
        code.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        code.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        e.editor.setTextCursor(code);
        e.editor.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("int a;\n\tint b;"));
        e.editor.moveCursor(QTextCursor::End);
        e.key(Qt::Key_Return);
        e.editor.paste();
        QCOMPARE(e.lines(), (QStringList{"-|before", "c|int a;", "c|\tint b;", "-|after", "c|int a;", "c|\tint b;"}));
        const NoteBody body = e.editor.body();
        QCOMPARE(body.blocks.size(), size_t(2));
        QCOMPARE(body.paragraphs.back().block, 1);
        QCOMPARE(std::get<CodeBlock>(body.blocks[1]).language, QStringLiteral("cpp"));
    }

    // What is on screen is coloured; a line far below is not until it is
    // scrolled to, and then in the state the lines above leave it in.
    void onlyShownLinesAreColoured()
    {
        Editor e;
        e.fillCode(3000, QStringLiteral("/* open comment"), QStringLiteral("return x;"));
        e.paint();
        const QTextDocument &doc = *e.editor.document();
        QVERIFY(!colouredPieces(doc.findBlockByNumber(1)).isEmpty());
        QVERIFY(colouredPieces(doc.findBlockByNumber(2900)).isEmpty());
        e.editor.verticalScrollBar()->setValue(e.editor.verticalScrollBar()->maximum());
        e.paint();
        const QString comment = CodeHighlighter::colourOf(CodeToken::Comment).name();
        QCOMPARE(colouredPieces(doc.lastBlock()), QStringList{"return x;=" + comment});
        QVERIFY(colouredPieces(doc.findBlockByNumber(1500)).isEmpty()); // its state only
        // Taking the comment away at the top recolours what is shown there.
        e.editor.verticalScrollBar()->setValue(0);
        e.paint();
        QTextCursor top(doc.begin());
        top.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
        top.insertText(QStringLiteral("//"));
        e.paint();
        QCOMPARE(colouredPieces(doc.findBlockByNumber(1)), QStringList{"return=" + keywordColour()});
    }

    // Colours are the layout's: the body and the copied text know nothing
    // of them.
    void coloursAreNotText()
    {
        Editor e;
        e.fillCode(2, QStringLiteral("int x;"), QStringLiteral("return x;"));
        e.paint();
        QVERIFY(!colouredPieces(e.editor.document()->begin()).isEmpty());
        const NoteBody body = e.editor.body();
        for (const Paragraph &paragraph : body.paragraphs)
            QCOMPARE(paragraph.items.size(), size_t(1));
        QCOMPARE(body.styles.count(), TextStyleSheet::initial().count());
    }

    // A body's code blocks come back from the editor as they went in: two
    // blocks side by side stay two, lines keep their tabs and spaces, and
    // the stored bytes are the same.
    void bodyRoundTrip()
    {
        NoteBody body = codeNote({"int main()", "{", "\treturn 0;  ", ""}, QStringLiteral("cpp"));
        body.blocks.push_back(CodeBlock{QStringLiteral("python")});
        Paragraph second(paLeft, {TextRun{1, QStringLiteral("  x = 1")}});
        second.block = 1;
        body.paragraphs.insert(body.paragraphs.end() - 1, second);
        Editor e;
        e.editor.setBody(body);
        QCOMPARE(e.editor.body(), body);
        const QByteArray stored = encodeBody(body);
        QCOMPARE(e.editor.storeBody(), stored);
        QCOMPARE(e.lines(),
                 (QStringList{"-|before", "c|int main()", "c|{", "c|\treturn 0;  ", "c|", "c|  x = 1", "-|after"}));
        QTextBlock line = e.editor.document()->findBlockByNumber(4);
        QVERIFY(!sameCodeBlock(line, line.next()));
        QCOMPARE(codeLanguageOf(line.next()), QStringLiteral("python"));
    }

    // Typed code stored and shown again is the same text, tabs and all.
    void typedCodeSurvivesStoreAndLoad()
    {
        Editor e;
        e.editor.toggleCodeBlock();
        e.editor.setCodeLanguage(QStringLiteral("shell"));
        e.type("for f in *; do");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Tab);
        e.type("echo \"$f\"  ");
        const QByteArray stored = e.editor.storeBody();
        Editor again;
        QVERIFY(again.editor.loadBody(stored).ok());
        QCOMPARE(again.lines(), (QStringList{"c|for f in *; do", "c|\techo \"$f\"  "}));
        QCOMPARE(again.editor.caretCodeLanguage(), QStringLiteral("shell"));
        QCOMPARE(again.editor.storeBody(), stored);
    }

    // Colouring what comes into view is no change of the note.
    void colouringChangesNothing()
    {
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << QStringLiteral("return \"%1\"; // line").arg(i);
        Editor e;
        e.editor.setBody(codeNote(lines, QStringLiteral("cpp")));
        QSignalSpy changed(&e.editor, &NoteEditor::noteChanged);
        e.paint();
        e.editor.verticalScrollBar()->setValue(e.editor.verticalScrollBar()->maximum() / 2);
        e.paint();
        QVERIFY(!colouredPieces(e.editor.document()->findBlockByNumber(250)).isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!e.editor.isChangedSinceLoad());
        QVERIFY(!e.editor.document()->isUndoAvailable());
    }

    void colouringCanBeTurnedOff()
    {
        Editor e;
        e.fillCode(2, QStringLiteral("int x;"), QStringLiteral("return x;"));
        e.paint();
        e.editor.setCodeColouring(false);
        e.paint();
        QVERIFY(colouredPieces(e.editor.document()->begin()).isEmpty());
        e.editor.setCodeColouring(true);
        e.paint();
        QVERIFY(!colouredPieces(e.editor.document()->begin()).isEmpty());
    }

    // Lines shown while the view stands still keep their shaping for the
    // repaints to come, so typing repaints them quickly; a scroll that only
    // passes lines by keeps none; neither changes the note.
    void stillViewKeepsItsLinesShaped()
    {
        Editor e;
        e.fillCode(3000, QStringLiteral("int x;"), QStringLiteral("return x;"));
        e.paint();
        const QTextDocument &doc = *e.editor.document();
        const auto kept = [&doc](int line) { return doc.findBlockByNumber(line).layout()->cacheEnabled(); };
        QScrollBar *bar = e.editor.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        e.editor.viewport()->repaint(); // one frame on the way
        const int passed = e.editor.cursorForPosition(QPoint(0, 0)).block().blockNumber();
        bar->setValue(bar->maximum());
        e.paint();
        QVERIFY(!colouredPieces(doc.findBlockByNumber(passed)).isEmpty());
        QVERIFY(!kept(passed));
        e.paint(); // the view stands still
        QVERIFY(kept(doc.blockCount() - 1));
        QVERIFY(!kept(passed));
        QCOMPARE(colouredPieces(doc.lastBlock()), QStringList{"return=" + keywordColour()});
        // A key typed there goes in as usual and its line stays coloured.
        e.editor.moveCursor(QTextCursor::End);
        e.type(QStringLiteral(" int"));
        e.paint();
        QCOMPARE(doc.lastBlock().text(), QStringLiteral("return x; int"));
        QCOMPARE(
            colouredPieces(doc.lastBlock()),
            (QStringList{"return=" + keywordColour(), "int=" + CodeHighlighter::colourOf(CodeToken::Type).name()}));
    }
};

QTEST_MAIN(TestCodeBlocks)
#include "test_codeblocks.moc"
