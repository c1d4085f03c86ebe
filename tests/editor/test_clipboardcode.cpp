#include "EditorFixtures.h"

#include "editor/NoteEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// A code block of a pasted body: its language and its lines' text.
struct PastedCode {
    QString language;
    QStringList lines;
    bool operator==(const PastedCode &) const = default;
};

QString textOf(const Paragraph &paragraph)
{
    QString text;
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            text += run->text;
    }
    return text;
}

std::vector<PastedCode> codeBlocksOf(const NoteBody &body)
{
    std::vector<PastedCode> blocks;
    int last = -1;
    for (const Paragraph &paragraph : body.paragraphs) {
        const CodeBlock *code =
            paragraph.block >= 0 ? std::get_if<CodeBlock>(&body.blocks.at(size_t(paragraph.block))) : nullptr;
        if (!code) {
            last = -1;
            continue;
        }
        if (paragraph.block != last)
            blocks.push_back({code->language, {}});
        blocks.back().lines << textOf(paragraph);
        last = paragraph.block;
    }
    return blocks;
}

// The paragraphs of the body that are no code, by their text.
QStringList plainLinesOf(const NoteBody &body)
{
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        if (paragraph.block < 0 || !std::get_if<CodeBlock>(&body.blocks.at(size_t(paragraph.block))))
            lines << textOf(paragraph);
    }
    return lines;
}

// What the HTML makes pasted into an empty note.
NoteBody pastedInto(const QString &html)
{
    NoteEditor editor;
    editor.setBody(bodyOf({para(paLeft, {})}));
    placeCaret(editor, 0);
    auto *data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    editor.paste();
    return editor.body();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<PastedCode>)

class TestClipboardCode : public QObject {
    Q_OBJECT
private slots:
    // Code pasted from a web page as <pre> arrives as a code block, one
    // per <pre>, in the language its class names, every space and tab
    // kept; what is not a <pre> stays text.
    void pastedPreIsACodeBlock_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<std::vector<PastedCode>>("code");
        QTest::addColumn<QStringList>("text");
        QTest::newRow("pre and code with a language")
            << QStringLiteral("<p>see</p><pre><code class=\"hljs language-python\">def f():\n\treturn  1\n</code></pre>"
                              "<p>after</p>")
            << std::vector<PastedCode>{{"python", {"def f():", "\treturn  1"}}} << QStringList{"see", "after"};
        QTest::newRow("language on the pre, a style of its own")
            << QStringLiteral("<pre class=\"lang-cpp\" style=\"color:#333\">int a;\n  a = 2;</pre>")
            << std::vector<PastedCode>{{"cpp", {"int a;", "  a = 2;"}}} << QStringList{};
        QTest::newRow("two pre side by side stay two blocks")
            << QStringLiteral("<pre>one\n two</pre><pre><code>three</code></pre>")
            << std::vector<PastedCode>{{"", {"one", " two"}}, {"", {"three"}}} << QStringList{};
        QTest::newRow("coloured spans inside")
            << QStringLiteral(
                   "<pre><code class=\"language-sql\"><span style=\"color:blue\">SELECT</span>\t*</code></pre>")
            << std::vector<PastedCode>{{"sql", {"SELECT\t*"}}} << QStringList{};
        QTest::newRow("text kept as written is no code")
            << QStringLiteral("<p style=\"white-space:pre\">a  b</p><p>c</p>") << std::vector<PastedCode>{}
            << QStringList{"a  b", "c"};
    }
    void pastedPreIsACodeBlock()
    {
        QFETCH(QString, html);
        QFETCH(std::vector<PastedCode>, code);
        QFETCH(QStringList, text);
        const NoteBody body = pastedInto(html);
        const std::vector<PastedCode> pasted = codeBlocksOf(body);
        QStringList shown;
        for (const PastedCode &block : pasted)
            shown << block.language + QLatin1Char(':') + block.lines.join(QLatin1Char('|'));
        QVERIFY2(pasted == code, qPrintable(shown.join(QStringLiteral(" / "))));
        QCOMPARE(plainLinesOf(body), text);
    }

    // A <pre> in a table's cell keeps its text in the cell: cells hold no code blocks.
    void preInATableCellStaysText()
    {
        const NoteBody body = pastedInto(QStringLiteral("<table><tr><td><pre>x  = 1</pre></td></tr></table>"));
        QVERIFY(codeBlocksOf(body).empty());
        QVERIFY(plainLinesOf(body).contains(QStringLiteral("x  = 1")));
    }
};

QTEST_MAIN(TestClipboardCode)
#include "test_clipboardcode.moc"
