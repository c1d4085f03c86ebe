/*
 * Drives the real window through a rename by key events and checks the resulting name in three
 * places: the live tree, the tree after a save and restart, and the command-line tool's listing.
 * Before each data row, init() writes a fresh notes file and opens it. The row then supplies the
 * text to type and the expected top-level order, which the three checks share.
 */
#include "app/MainForm.h"
#include "document/NotesFile.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using testing::NotesFileBuilder;

namespace {

// Types `text` a character at a time, as an input method delivers any
// script: a key press carrying the character (QTest::keyClicks takes
// Latin-1 alone).
void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units, and sending them as separate
        // key presses would split it. For "Middle \U0001F680" the pass at i = 7 sends units 7 and
        // 8 together.
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, units);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
        // The loop's own ++i adds the last step, so a pair advances i by 2 in total.
        i += units - 1;
    }
}

} // namespace

// A node renamed by keys to a name in any script keeps the whole name: in
// the tree, after a save and a reopen, and for the command-line tool.
class TestNamesWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile out(path());
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The nodes are written out of name order, all at the top level, so the expected lists
        // also show where the renamed note sorts.
        out.write(NotesFileBuilder(-1).notebook("Work", 0).note("Loose", 0).note("Middle", 0).bytes());
        // Closing flushes the bytes to disk before the window reads the file.
        out.close();
        QVERIFY(openWindow(QStringList{path(), QStringLiteral("nosplash")}));
    }
    void cleanup() { m_form.reset(); }

    void aNameTypedInAnyScriptIsKeptWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("fits Windows-1252")
            << QStringLiteral("Caf\u00e9") << QStringLiteral("Caf\u00e9") << QStringList{"Caf\u00e9", "Middle", "Work"};
        const QString greek = QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03af\u03c9\u03c3\u03b7");
        QTest::newRow("Greek") << greek << greek << QStringList{"Middle", "Work", greek};
        const QString cjk = QStringLiteral("\u4f1a\u8bae\u8bb0\u5f55");
        QTest::newRow("CJK") << cjk << cjk << QStringList{"Middle", "Work", cjk};
        const QString emoji = QStringLiteral("Middle \U0001F680");
        // The shorter "Middle" sorts before a name that merely begins with it.
        QTest::newRow("emoji") << emoji << emoji << QStringList{"Middle", emoji, "Work"};
        // 7 characters plus 74 make 81.
        const QString long81 = QStringLiteral("Middle ") + QString(74, u'x');
        QTest::newRow("81 characters") << long81 << long81 << QStringList{"Middle", long81, "Work"};
        const QString long1000 = QString(1000, u'A');
        QTest::newRow("1,000 characters") << long1000 << long1000 << QStringList{long1000, "Middle", "Work"};
    }
    void aNameTypedInAnyScriptIsKeptWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QStringList, order);
        focus(QStringLiteral("Loose"));
        form().vst()->setFocus();
        QTest::keyClick(form().vst(), Qt::Key_F2);
        auto *editor = form().vst()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        // The typed text must replace the old name, not join it.
        editor->selectAll();
        typeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Retries while events run, so a tree update that arrives after Return still counts.
        QTRY_COMPARE(topLevel(), order);
        // Nothing was replaced, so nothing is told.
        QVERIFY(m_log.messages.isEmpty());
        QCOMPARE(form().focusedNode()->rec.name(), kept);

        form().action("Save1")->trigger();
        QVERIFY(!form().controller().document().isModified());
        // The new window has only the saved file to read the names from.
        QVERIFY(restartWindow(QStringList{path(), QStringLiteral("nosplash")}));
        QCOMPARE(topLevel(), order);

        const testing::ProgramRun run = testing::runProgram(QStringLiteral(CORVANTA_CLI), {"tree", path()});
        QCOMPARE(run.code, 0);
        QStringList names;
        for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts))
            names << line.section(u'\t', 4);
        QCOMPARE(names, order);
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("notes.qvn")); }

    // Shared by all rows; opening the file WriteOnly in init() truncates what the previous row
    // saved.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestNamesWindow)
#include "test_names_window.moc"
