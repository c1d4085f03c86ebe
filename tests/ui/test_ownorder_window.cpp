// The user's own order of notebooks and notes in the real window: the
// setting, drops between two siblings by mouse, Move up and Move down by
// keys, new nodes after the focused one, saved and read again in that order.

#include "app/MainForm.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "OwnOrderFile.h"
#include "TestFiles.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

class TestOwnOrderWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        writeFile(path("own.qvn"), ownOrderFile());
        QVERIFY(openWindow({"nosplash"}));
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // Off by default: a file in any order opens sorted by name, and the
    // move commands stay disabled. On, the same file opens as it stands.
    void theSettingDecidesHowAFileIsRead()
    {
        QVERIFY(!form().options().KeepOwnOrder);
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        QCOMPARE(tree(), OwnNameOrder);
        focus("Bravo");
        checkEnabled({"Moveup1", "Movedown1"}, false);
        QTest::keyClick(form().vst(), Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(tree(), OwnNameOrder);
        QCOMPARE(form().focusedNode(), node("Bravo"));
        QVERIFY(!form().controller().document().isModified());

        keepOwnOrder(true);
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        QCOMPARE(tree(), OwnFileOrder);
        QVERIFY(!form().controller().document().isModified());
    }

    // Drops between two siblings by mouse, Move up and Move down by keys,
    // saved, and the window started again on the file: the same order. A
    // reader that sorts gets the same notebooks holding the same notes.
    void dragsAndKeysArrangeAndTheOrderIsSaved()
    {
        keepOwnOrder(true);
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        NotebookTreeView *view = form().vst();
        dragTo("Bravo", "Charlie", NotebookTreeView::DropPlace::Above);
        QCOMPARE(tree(), (QStringList{"Work", " Bravo", " Charlie", " alpha", "Home", " Garden"}));
        QVERIFY(form().controller().document().isModified());
        dragTo("Garden", "Charlie", NotebookTreeView::DropPlace::Below);
        QCOMPARE(tree(), (QStringList{"Work", " Bravo", " Charlie", " Garden", " alpha", "Home"}));
        QCOMPARE(form().focusedNode(), node("Garden"));

        // Move down to the end, where it stops, the focus staying; Move up once.
        QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node("Garden")->position(), 3);
        checkEnabled({"Moveup1"}, true);
        checkEnabled({"Movedown1"}, false);
        QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(node("Garden")->position(), 3);
        QCOMPARE(form().focusedNode(), node("Garden"));
        QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
        const QStringList arranged{"Work", " Bravo", " Charlie", " Garden", " alpha", "Home"};
        QCOMPARE(tree(), arranged);
        QCOMPARE(form().focusedNode(), node("Garden"));
        // Home passes Work by keys, the top level like any other.
        focus("Home");
        QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
        const QStringList saved{"Home", "Work", " Bravo", " Charlie", " Garden", " alpha"};
        QCOMPARE(tree(), saved);

        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form().controller().document().isModified());
        QCOMPARE(captionsByLevel(readNotesFile(path("own.qvn")).tree),
                 (QStringList{"Home", "Work", " alpha", " Bravo", " Charlie", " Garden"}));
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        QCOMPARE(tree(), saved);
    }

    // A new notebook or note page goes right after the focused node; inside
    // a notebook, last.
    void newNodesGoAfterTheFocusedOne()
    {
        keepOwnOrder(true);
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        focus("Charlie");
        QTest::keyClick(form().vst(), Qt::Key_F10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(tree(), (QStringList{"Work", " Charlie", " Note 5", " alpha", " Bravo", "Home", " Garden"}));
        focus("Work");
        trigger("Addanewfolder1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(topLevel(), (QStringList{"Work", "Notebook 3", "Home"}));
        focus("Home");
        QTest::keyClick(form().vst(), Qt::Key_F10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(node("Note 6")->parent(), node("Home"));
        QCOMPARE(node("Note 6")->position(), 1);
    }

    // Turned off in the settings dialog, the tree is sorted at once, without
    // a question, and the document is modified so a save writes it sorted.
    void turningTheSettingOffSortsAtOnce()
    {
        keepOwnOrder(true);
        QVERIFY(restartWindow({path("own.qvn"), "nosplash"}));
        focus("alpha");
        keepOwnOrder(false);
        QCOMPARE(tree(), OwnNameOrder);
        QVERIFY(m_log.questions.isEmpty());
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(form().focusedNode(), node("alpha"));
        checkEnabled({"Moveup1", "Movedown1"}, false);
    }

private:
    void keepOwnOrder(bool on)
    {
        m_prompts->settingsAnswers << [on](SettingsChoices &choices) { choices.KeepOwnOrder = on; };
        trigger("Settings1");
        QCOMPARE(form().options().KeepOwnOrder, on);
    }

    QStringList tree() { return captionsByLevel(form().controller().document().tree()); }

    QModelIndex indexOf(const QString &name) { return form().controller().treeModel().indexOf(node(name)); }

    // A real drag with the mouse from `dragged` to the top or bottom edge
    // of `target`'s row, or its middle.
    void dragTo(const QString &dragged, const QString &target, NotebookTreeView::DropPlace place)
    {
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        const QPoint from = view->visualRect(indexOf(dragged)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, QApplication::startDragDistance() + 2));
        QVERIFY(view->isDragging());
        const QRect row = view->visualRect(indexOf(target));
        const QPoint to(row.center().x(),
                        place == NotebookTreeView::DropPlace::Above       ? row.top() + 1
                            : place == NotebookTreeView::DropPlace::Below ? row.bottom()
                                                                          : row.center().y());
        QTest::mouseMove(viewport, to);
        QCOMPARE(view->dropPlace(), place);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QVERIFY(!view->isDragging());
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestOwnOrderWindow)
#include "test_ownorder_window.moc"
