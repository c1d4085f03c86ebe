// What the window shows and where the keys go: new nodes in sight, the
// caption, the focus at start-up, commands that follow the editor's focus,
// an empty tree, the information panel, and the conventional keys.

#include "app/MainForm.h"
#include "editor/NodeInfoPanel.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

} // namespace

class TestWindowState : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Work (collapsed) holds Ideas; Home (expanded) holds Aster and
        // Garden, which has the focus (the last node at position 1).
        writeFile(path(),
                  NotesFileBuilder(1)
                      .notebook("Work", 0, false)
                      .note("Ideas", 1, bodyOf(QStringLiteral("first idea")))
                      .notebook("Home", 0, true)
                      .note("Aster", 1)
                      .note("Garden", 1, bodyOf(QStringLiteral("roses")))
                      .bytes());
        QVERIFY(openWindow({path()}));
        QCOMPARE(form().focusedNode(), node("Garden"));
    }
    void cleanup() { m_form.reset(); }

    // At start-up the keys go into the shown note at once.
    void startUpFocusIsInTheEditor()
    {
        QCOMPARE(QApplication::focusWidget(), form().rve());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("wild "));
        QVERIFY(form().rve()->toPlainText().contains(QStringLiteral("wild ")));
    }

    // The caption is exactly the designed one; a modified document is marked
    // the platform's way.
    void captionIsExactAndMarksModified()
    {
        QWindow *window = form().windowHandle();
        QCOMPARE(window->title(), QStringLiteral("Kelu - Corvanta / view.qvn"));
        QTest::keyClicks(form().rve(), QStringLiteral("x"));
        QCOMPARE(window->title(), QStringLiteral("Kelu - Corvanta / view.qvn*"));
        QVERIFY(QApplication::applicationDisplayName() == QApplication::applicationName() ||
                QApplication::applicationDisplayName().isEmpty());
    }

    // F9 and F10 on a collapsed notebook: the new node is shown, focused and
    // renamed in sight, and the keys typed next name it.
    void newNodeInACollapsedNotebookIsShown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F10") << int(Qt::Key_F10) << "Note 4";
        QTest::newRow("F9") << int(Qt::Key_F9) << "Notebook 3";
    }
    void newNodeInACollapsedNotebookIsShown()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        focus("Work");
        form().vst()->setFocus();
        QVERIFY(!form().vst()->isExpanded(form().controller().treeModel().indexOf(node("Work"))));
        QTest::keyClick(form().vst(), Qt::Key(key));
        Node *added = form().focusedNode();
        QVERIFY(added);
        QCOMPARE(added->rec.name(), expected);
        QCOMPARE(added->parent(), node("Work"));
        const QModelIndex index = form().controller().treeModel().indexOf(added);
        QVERIFY(form().vst()->isShown(index));
        QVERIFY(form().vst()->selectionModel()->isSelected(index));
        QVERIFY(form().vst()->viewport()->rect().intersects(form().vst()->visualRect(index)));
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box, QStringLiteral("Named"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(added->rec.name(), QStringLiteral("Named"));
    }

    // The commands that follow the editor's focus survive another window
    // coming to the front, and a dialog opened and closed over the window.
    void editorCommandsComeBackAfterAnotherWindow()
    {
        const QList<const char *> editorCommands{"btnLeft", "Insertdateandtime1", "Notesbackgroundcolour1"};
        form().rve()->setFocus();
        checkEnabled(editorCommands, true);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        checkEnabled(editorCommands, true);

        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QDialog dialog(&form());
        dialog.exec();
        checkEnabled(editorCommands, true);

        // Moving to the tree is a real exit from the editor.
        form().activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), form().rve());
        checkEnabled(editorCommands, true);
        form().vst()->setFocus();
        checkEnabled(editorCommands, false);
    }

    // Deleting every node leaves "Add a new notebook" usable; it adds a
    // top-level notebook.
    void emptyTreeCanStillGrow()
    {
        m_prompts->answers = {mrYes, mrYes};
        for (const char *name : {"Work", "Home"}) {
            focus(QString::fromLatin1(name));
            form().vst()->setFocus();
            QTest::keyClick(form().vst(), Qt::Key_Delete); // the same question as the menu command
        }
        QCOMPARE(m_log.questions.size(), 2);
        QVERIFY(m_log.questions.first().startsWith(QStringLiteral("Are you sure you want to delete the notebook, ")));
        QVERIFY(form().controller().document().tree().isEmpty());
        checkEnabled({"Addanewfolder1", "ToolButton3", "Addanewfolder2"}, true);
        form().action("ToolButton3")->trigger();
        QCOMPARE(topLevel(), QStringList{"Notebook 1"});
    }

    // A notebook's name is shown as typed, never as markup, and the panel
    // follows a rename.
    void informationPanelShowsNamesAsPlainTextAndFollowsRenames()
    {
        focus("Work");
        form().vst()->setFocus();
        QTest::keyClick(form().vst(), Qt::Key_F2);
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(box);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("<b>Big</b>"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(form().infoPanel()->name(), QStringLiteral("<b>Big</b>"));
        auto *label = form().infoPanel()->findChild<QLabel *>(QStringLiteral("RzLabel3"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // Conventional keys beside the design's, and the mended captions.
    void conventionalKeysAndCaptions()
    {
        QCOMPARE(form().action("Saveas1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(form().action("Redo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        QCOMPARE(form().action("Inserttodaysdate1")->text(), QStringLiteral("Insert today's date"));
        QStringList menuTitles;
        for (QMenu *menu : form().menuBar()->findChildren<QMenu *>())
            menuTitles << menu->title();
        QVERIFY(menuTitles.contains(QStringLiteral("Insert a separator line")));

        // Ctrl+Q closes through the save question; Cancel keeps the window.
        QTest::keyClicks(form().rve(), QStringLiteral("x"));
        QTest::keyClick(form().rve(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(form().isVisible());
        m_prompts->answers = {mrNo};
        QTest::keyClick(form().rve(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form().isVisible());
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("view.qvn")); }
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWindowState)
#include "test_windowstate.moc"
