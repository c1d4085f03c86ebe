#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// Each paragraph: "code:LANGUAGE|" and its text for a line of code, "|"
// and its text for the rest.
QStringList outline(const NoteBody &body)
{
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString line;
        if (const CodeBlock *code = body.codeBlockOf(paragraph))
            line = QStringLiteral("code:%1#%2").arg(code->language).arg(paragraph.block);
        line += u'|';
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                line += run->text;
        }
        lines << line;
    }
    return lines;
}

} // namespace

class TestCodeWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

    NoteEditor *rve() { return form().rve(); }
    void openPage() { openPageOf(m_file); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(rve(), key, modifiers); }
    void type(const char *text) { QTest::keyClicks(rve(), QString::fromUtf8(text)); }
    void trigger(const char *name)
    {
        QAction *action = form().action(QString::fromLatin1(name));
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }
    QComboBox *languageBox() { return form().findChild<QComboBox *>(QStringLiteral("CodeLanguage")); }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("notes.qvn"));
    }

    void init() { writeFile(m_file, bookWithPage(QStringLiteral("intro"))); }
    void cleanup() { m_form.reset(); }

    // A code block made by its key, its language chosen in the box, code
    // typed with tabs, Enter keeping the indentation, and Enter on the empty
    // last line leaving it: saved, opened again and read by corvanta-cli,
    // the text is exact.
    void codeByKeysSurvivesSavingAndReopening()
    {
        openPage();
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_Return);
        QVERIFY(!languageBox()->isEnabled());
        key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(form().action(QStringLiteral("btnCodeBlock"))->isChecked());
        QVERIFY(languageBox()->isEnabled());
        languageBox()->activated(languageBox()->findData(QStringLiteral("python")));
        type("def f(x):");
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        type("if x:  # 1. * not a list");
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        type("return 'www.example.org'");
        key(Qt::Key_Return);
        key(Qt::Key_Return); // the empty last line ends the block
        type("outro");
        QVERIFY(!form().action(QStringLiteral("btnCodeBlock"))->isChecked());
        const QStringList made = {"|intro", "code:python#0|def f(x):", "code:python#0|\tif x:  # 1. * not a list",
                                  "code:python#0|\t\treturn 'www.example.org'", "|outro"};
        QCOMPARE(outline(rve()->body()), made);

        form().action(QStringLiteral("Save1"))->trigger();
        QVERIFY(!form().controller().document().isModified());
        m_form.reset();
        openPage();
        QCOMPARE(outline(rve()->body()), made);
        // Showing and colouring the code changed nothing.
        rve()->viewport()->repaint();
        QVERIFY(!form().controller().document().isModified());

        const ProgramRun cli =
            runProgram(QStringLiteral(CORVANTA_CLI), {QStringLiteral("text"), m_file, QStringLiteral("1")});
        QCOMPARE(cli.code, 0);
        QCOMPARE(cli.out.trimmed(),
                 QStringLiteral("intro\ndef f(x):\n\tif x:  # 1. * not a list\n\t\treturn 'www.example.org'\noutro"));
        // The search finds text in code, a tab in it too.
        const ProgramRun search = runProgram(QStringLiteral(CORVANTA_CLI),
                                             {QStringLiteral("search"), m_file, QStringLiteral("\treturn 'www")});
        QCOMPARE(search.code, 0);
        QVERIFY2(search.out.contains(QLatin1String("Page")), qPrintable(search.out));
        const QString html = m_dir.filePath(QStringLiteral("page.html"));
        QCOMPARE(runProgram(QStringLiteral(CORVANTA_CLI),
                            {QStringLiteral("export"), m_file, QStringLiteral("1"), QStringLiteral("html"), html})
                     .code,
                 0);
        QVERIFY(readFile(html).contains("<code class=\"language-python\">def f(x):\n\tif x:"));
    }

    // The menu item and the button make a block and take it away again;
    // Ctrl+Enter leaves a block from any line; the language box shows the
    // caret's block's language.
    void commandsAndTheLanguageBox()
    {
        openPage();
        trigger("Codeblock1");
        QCOMPARE(outline(rve()->body()), QStringList{"code:#0|intro"});
        languageBox()->activated(languageBox()->findData(QStringLiteral("sql")));
        key(Qt::Key_End);
        key(Qt::Key_Return, Qt::ControlModifier);
        type("text");
        QCOMPARE(languageBox()->currentIndex(), 0);
        QVERIFY(!languageBox()->isEnabled());
        key(Qt::Key_Up);
        QCOMPARE(languageBox()->currentData().toString(), QStringLiteral("sql"));
        QCOMPARE(outline(rve()->body()), (QStringList{"code:sql#0|intro", "|text"}));
        clickButton("btnCodeBlock");
        QCOMPARE(outline(rve()->body()), (QStringList{"|intro", "|text"}));
        trigger("Undo1");
        QCOMPARE(outline(rve()->body()), (QStringList{"code:sql#0|intro", "|text"}));
    }

    // Copying code gives its text exactly; text pasted into code stays
    // plain, whatever else the clipboard offers.
    void clipboardKeepsCodeExact()
    {
        openPage();
        trigger("Codeblock1");
        key(Qt::Key_End);
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        type("x  = 1;");
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("intro\n\tx  = 1;"));
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_Return);
        key(Qt::Key_Backspace); // the indent Enter gave the new line
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<b>bold</b><ul><li>item</li></ul>"));
        data->setText(QStringLiteral("\tpasted\n  two"));
        QGuiApplication::clipboard()->setMimeData(data);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(outline(rve()->body()),
                 (QStringList{"code:#0|intro", "code:#0|\tx  = 1;", "code:#0|\tpasted", "code:#0|  two"}));
    }

    // With the setting off, Tab in code inserts the tab's spaces.
    void tabAsSpacesInCode()
    {
        openPage();
        rve()->setTabsInCode(false);
        rve()->setSpacesInTab(3);
        trigger("Codeblock1");
        key(Qt::Key_Home);
        key(Qt::Key_Tab);
        QCOMPARE(outline(rve()->body()), QStringList{"code:#0|   intro"});
    }
};

QTEST_MAIN(TestCodeWindow)
#include "test_code_window.moc"
