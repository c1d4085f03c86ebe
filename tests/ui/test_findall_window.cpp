// Find all and replace in the real window: the pane typed into, its hits
// walked and chosen by keys, replacing in one note and in every note with
// its undo, a runaway pattern, and the pane remembered.

#include "app/FindAll.h"
#include "app/FindAllModel.h"
#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"
#include "texts/Translations.h"
#include "widgets/Theme.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QImage>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray textOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

// Home holds Garden; Work holds Ideas and Meetings (Monday, Tuesday).
// "apple" is in Garden once and in Monday twice.
QByteArray sampleFile()
{
    return NotesFileBuilder(1)
        .notebook("Home", 0)
        .note("Garden", 1, textOf("roses and apple trees"))
        .notebook("Work", 0, true)
        .note("Ideas", 1, textOf("nothing here"))
        .notebook("Meetings", 1, true)
        .note("Monday", 2, textOf("apple pie\nAPPLE juice"))
        .note("Tuesday", 2, QByteArray("plain apple"))
        .bytes();
}

// The longest wait of the event loop from now on, in milliseconds: a timer
// that fires every `interval` notes each wait between its firings.
class LoopWatch {
public:
    explicit LoopWatch(int interval)
    {
        m_tick.setInterval(interval);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
        m_clock.start();
        m_tick.start();
    }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 longest() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace

class TestFindAllWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareRun();
        // As the program starts: the counted texts' English singulars.
        installTranslations(*QCoreApplication::instance());
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        writeFile(path("notes.qvn"), sampleFile());
        QVERIFY(openWindow({path("notes.qvn"), "nosplash"}));
        focus("Ideas");
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // Ctrl+Shift+F, typing, the count and the hits; Enter on the third
    // hit shows it selected in its note.
    void typedTextListsEveryHit()
    {
        QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dock()->isVisible());
        QTRY_VERIFY(pane()->box()->hasFocus());
        QTest::keyClicks(pane()->box(), "apple");
        QTRY_COMPARE(countText(), QStringLiteral("4 hits in 3 notes"));
        QCOMPARE(rows(),
                 (QStringList{"Home / Garden (1 hit)", "  roses and apple trees", "Work / Meetings / Monday (2 hits)",
                              "  apple pie", "  APPLE juice", "Work / Meetings / Tuesday (1 hit)", "  plain apple"}));
        QTreeView *list = pane()->list();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(form().focusedNode(), node("Monday"));
        QTRY_COMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("APPLE"));
        QTextCursor cursor = form().rve()->textCursor();
        QCOMPARE(cursor.block().blockNumber(), 1);
        QVERIFY(form().rve()->hasFocus());
        // The open note's hits are marked while the pane is open.
        QCOMPARE(form().rve()->extraSelections().size(), 2);
    }

    // F4 walks the hits, Shift+F4 back, wrapping at the ends.
    void f4WalksTheHits()
    {
        search("apple");
        QTest::keyClick(&form(), Qt::Key_F4);
        QTRY_COMPARE(form().focusedNode(), node("Garden"));
        QTRY_COMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("apple"));
        QTest::keyClick(&form(), Qt::Key_F4, Qt::ShiftModifier);
        QTRY_COMPARE(form().focusedNode(), node("Tuesday"));
        QTest::keyClick(&form(), Qt::Key_F4, Qt::ShiftModifier);
        QTRY_COMPARE(form().focusedNode(), node("Monday"));
        QTRY_COMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("APPLE"));
    }

    // The options: a pattern that does not compile says why; match case
    // and the focused notebook narrow the list; names are searched too.
    void optionsNarrowTheList()
    {
        search("(app");
        QCheckBox *regex = pane()->findChild<QCheckBox *>("FindAllRegex");
        regex->click();
        auto *problem = pane()->findChild<QLabel *>("FindAllProblem");
        QTRY_VERIFY(problem->isVisible());
        QVERIFY2(problem->text().contains("not valid"), qPrintable(problem->text()));
        pane()->box()->setText("APP[L]E");
        QTRY_VERIFY(!problem->isVisible());
        QTRY_COMPARE(countText(), QStringLiteral("4 hits in 3 notes"));
        pane()->findChild<QCheckBox *>("FindAllMatchCase")->click();
        QTRY_COMPARE(countText(), QStringLiteral("1 hit in 1 note"));
        pane()->findChild<QCheckBox *>("FindAllMatchCase")->click();
        regex->click();
        pane()->box()->setText("day");
        pane()->findChild<QCheckBox *>("FindAllInNames")->click();
        QTRY_COMPARE(countText(), QStringLiteral("2 hits in 2 notes"));
        QVERIFY(rows().contains("  Name: Monday"));
    }

    // A note edited after the search is marked so, and its hits are found
    // again once it is stored.
    void anEditedNoteIsRefreshed()
    {
        search("apple");
        focus("Garden");
        form().rve()->setFocus();
        QTest::keyClick(form().rve(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(form().rve(), "apple ");
        QTRY_VERIFY(rows().first().contains("edited since the search"));
        focus("Ideas");
        QTRY_COMPARE(rows().first(), QStringLiteral("Home / Garden (2 hits)"));
        QCOMPARE(countText(), QStringLiteral("5 hits in 3 notes"));
    }

    // Replace takes the chosen hit's place and goes on to the next one.
    void replaceOneHitThenTheNext()
    {
        search("apple");
        pane()->findChild<QLineEdit *>("FindAllReplaceBox")->setText("pear");
        QTreeView *list = pane()->list();
        const QModelIndex monday = list->model()->index(1, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0, monday)).center());
        QTRY_COMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("apple"));
        // The click leaves the keyboard in the list: Enter there shows the hit
        // again and never types over it.
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("apple pie\nAPPLE juice"));
        QTest::mouseClick(pane()->findChild<QPushButton *>("FindAllReplace"), Qt::LeftButton);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("pear pie\nAPPLE juice"));
        QTRY_COMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("APPLE"));
        QCOMPARE(rows().mid(2, 2), (QStringList{"Work / Meetings / Monday (1 hit)", "  APPLE juice"}));
    }

    // Replace all in the note is one step that Undo takes back.
    void replaceInTheNoteIsOneUndoStep()
    {
        search("apple");
        focus("Monday");
        pane()->findChild<QLineEdit *>("FindAllReplaceBox")->setText("pear");
        QTest::mouseClick(pane()->findChild<QPushButton *>("FindAllReplaceInNote"), Qt::LeftButton);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("pear pie\npear juice"));
        QTRY_COMPARE(countText(), QStringLiteral("2 hits in 3 notes"));
        form().rve()->setFocus();
        QTest::keyClick(form().rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("apple pie\nAPPLE juice"));
    }

    // Replace all asks with the counts, changes every note, saves; Undo
    // replace all puts every note back byte for byte.
    void replaceAllSavesAndUndoes()
    {
        const QString file = path("notes.qvn");
        const QString before = path("before.qvn");
        QCOMPARE(runProgram(QStringLiteral(CORVANTA_CLI), {"resave", file, before}).code, 0);
        search("(\\w+) (apple)");
        pane()->findChild<QCheckBox *>("FindAllRegex")->click();
        QTRY_COMPARE(countText(), QStringLiteral("2 hits in 2 notes"));
        pane()->findChild<QLineEdit *>("FindAllReplaceBox")->setText("\\2 \\1 \u00E9\U0001F600");
        m_prompts->answers = {mrYes};
        QTest::mouseClick(pane()->findChild<QPushButton *>("FindAllReplaceAll"), Qt::LeftButton);
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions[0].contains("2 hits in 2 notes"), qPrintable(m_log.questions[0]));
        QVERIFY(form().controller().document().isModified());
        QTRY_COMPARE(countText(), QStringLiteral("1 hit in 1 note")); // "roses apple" now
        QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form().controller().document().isModified());
        const ProgramRun monday = runProgram(QStringLiteral(CORVANTA_CLI), {"text", file, "5"});
        QCOMPARE(monday.out, QStringLiteral("apple pie\nAPPLE juice\n"));
        const ProgramRun garden = runProgram(QStringLiteral(CORVANTA_CLI), {"text", file, "1"});
        QCOMPARE(garden.out, QString::fromUtf8("roses apple and \u00E9\U0001F600 trees\n"));
        const ProgramRun tuesday = runProgram(QStringLiteral(CORVANTA_CLI), {"text", file, "6"});
        QCOMPARE(tuesday.out, QString::fromUtf8("apple plain \u00E9\U0001F600\n"));

        QAction *undo = form().action("Undoreplaceall1");
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QTRY_COMPARE(countText(), QStringLiteral("2 hits in 2 notes"));
        QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form().controller().document().isModified());
        // Every body is back byte for byte (the focus and the carets the
        // window keeps in the records may differ).
        const QString after = path("after.qvn");
        QCOMPARE(runProgram(QStringLiteral(CORVANTA_CLI), {"resave", file, after}).code, 0);
        QCOMPARE(bodiesOf(after), bodiesOf(before));
    }

    // A pattern that backtracks without end is stopped and said so; the
    // window answers all along.
    void aRunawayPatternLeavesTheWindowAnswering()
    {
        NotesFileBuilder builder(1);
        builder.notebook("Runs", 0);
        for (int i = 0; i < 40; ++i)
            builder.note(QStringLiteral("run %1").arg(i).toUtf8(), 1, textOf(QString(3000, u'a') + u'!'));
        writeFile(path("runs.qvn"), builder.bytes());
        QVERIFY(openWindow({path("runs.qvn"), "nosplash"}));
        Findall();
        pane()->findChild<QCheckBox *>("FindAllRegex")->click();
        LoopWatch watch(5);
        QTest::keyClicks(pane()->box(), "(a+)+$");
        auto *problem = pane()->findChild<QLabel *>("FindAllProblem");
        QTRY_VERIFY_WITH_TIMEOUT(problem->isVisible(), 10000);
        const qint64 longest = watch.longest();
        QVERIFY2(problem->text().contains("too long"), qPrintable(problem->text()));
        QVERIFY2(longest < 250, qPrintable(QString::number(longest)));
    }

    // However fast the worker finds hits, the window takes them a part at a
    // time between its other events: with every hit found while the window
    // was busy, no wait of its event loop comes near the whole time the
    // hits take to come into the list (taken all at once, the longest wait
    // was more than half of it).
    void manyHitsComeInBetweenOtherEvents()
    {
        NotesFileBuilder builder(1);
        builder.notebook("Many", 0);
        const QByteArray body = textOf(QStringLiteral("word ").repeated(25));
        for (int i = 0; i < 4000; ++i)
            builder.note(QStringLiteral("note %1").arg(i).toUtf8(), 1, body);
        writeFile(path("many.qvn"), builder.bytes());
        QVERIFY(openWindow({path("many.qvn"), "nosplash"}));
        Findall();
        FindAll &findAll = form().controller().findAll();
        pane()->box()->blockSignals(true); // no search a moment after: it starts here
        pane()->box()->setText("word");
        pane()->box()->blockSignals(false);
        findAll.search();
        QVERIFY(findAll.isSearching());
        QTest::qSleep(1500); // the window busy: the worker finds every hit meanwhile
        LoopWatch watch(1);
        // Events as the window's own loop takes them (QTRY's waits would
        // add sleeps of their own).
        while (findAll.isSearching() && watch.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 whole = watch.elapsed();
        const qint64 longest = watch.longest();
        QCOMPARE(countText(), QStringLiteral("100000 hits in 4000 notes"));
        QVERIFY2(longest * 3 < whole, qPrintable(QStringLiteral("%1 ms of %2 ms").arg(longest).arg(whole)));
    }

    // A count of one is said in the singular, in the count, a note's row
    // and the question before a replace all; a path is the notebooks and
    // the note's name, nothing after it.
    void oneHitInOneNote()
    {
        search("roses");
        QCOMPARE(countText(), QStringLiteral("1 hit in 1 note"));
        QCOMPARE(rows(), (QStringList{"Home / Garden (1 hit)", "  roses and apple trees"}));
        m_prompts->answers = {mrNo};
        QTest::mouseClick(pane()->findChild<QPushButton *>("FindAllReplaceAll"), Qt::LeftButton);
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions[0].startsWith("Replace 1 hit in 1 note with"), qPrintable(m_log.questions[0]));
    }

    // The open note's hits are marked only while the pane is there: they
    // go when it is closed (its close button, Escape in it, Ctrl+Shift+F
    // again from it) or its box is emptied, and come back with the pane.
    void theMarksGoWithThePane_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("close button") << "button" << true;
        QTest::newRow("Escape") << "escape" << true;
        QTest::newRow("Ctrl+Shift+F again") << "toggle" << true;
        QTest::newRow("box emptied") << "empty" << false;
    }
    void theMarksGoWithThePane()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        search("apple");
        focus("Monday");
        QTRY_COMPARE(form().rve()->extraSelections().size(), 2);
        pane()->focusBox();
        QTRY_VERIFY(pane()->box()->hasFocus());
        if (how == "button") {
            auto *close = dock()->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(pane()->box(), Qt::Key_Escape);
        } else if (how == "toggle") {
            QTest::keyClick(pane()->box(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QTest::keyClick(pane()->box(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pane()->box(), Qt::Key_Backspace);
        }
        QTRY_COMPARE(form().rve()->extraSelections().size(), 0);
        QCOMPARE(dock()->isVisible(), !closes);
        if (!closes)
            return;
        QTRY_VERIFY(form().rve()->hasFocus()); // the keys go back to the note
        QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dock()->isVisible());
        QTRY_COMPARE(form().rve()->extraSelections().size(), 2);
    }

    // In the dark theme a hit in the list is dark text on its light
    // background, as in the light theme: both colours go together.
    void aHitReadsInBothThemes_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("light") << int(Theme::Light);
        QTest::newRow("dark") << int(Theme::Dark);
    }
    void aHitReadsInBothThemes()
    {
        QFETCH(int, theme);
        applyTheme(Theme(theme));
        search("roses");
        QTreeView *list = pane()->list();
        list->clearSelection();
        list->setCurrentIndex({});
        const QModelIndex hit = list->model()->index(0, 0, list->model()->index(0, 0));
        const QImage shown = list->viewport()->grab(list->visualRect(hit)).toImage();
        applyTheme(Theme::System);
        // The hit's background fills its rectangle; the darkest pixel in
        // there is its text's.
        const QColor background(HitBackground);
        QRect marked;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixelColor(x, y) == background)
                    marked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(marked.width() > 10, qPrintable(QString::number(marked.width())));
        int darkest = 255;
        for (int y = marked.top(); y <= marked.bottom(); ++y) {
            for (int x = marked.left(); x <= marked.right(); ++x)
                darkest = std::min(darkest, qGray(shown.pixel(x, y)));
        }
        QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
    }

    // The pane comes back as it was left.
    void thePaneIsRemembered()
    {
        Findall();
        QVERIFY(restartWindow({path("notes.qvn"), "nosplash"}));
        QVERIFY(dock()->isVisible());
        QCOMPARE(form().dockWidgetArea(dock()), Qt::BottomDockWidgetArea);
        dock()->close();
        QVERIFY(restartWindow({path("notes.qvn"), "nosplash"}));
        QVERIFY(!dock()->isVisible());
    }

private:
    QDockWidget *dock() { return form().findChild<QDockWidget *>("FindAllDock"); }
    FindAllPane *pane() { return form().controller().findAll().pane(); }
    QString countText() { return pane()->findChild<QLabel *>("FindAllCount")->text(); }
    void Findall()
    {
        form().action("Findall1")->trigger();
        QVERIFY(dock()->isVisible());
    }
    void search(const QString &text)
    {
        Findall();
        pane()->box()->setText(text);
        QTRY_VERIFY(!countText().isEmpty() && !countText().endsWith("..."));
    }
    // The list's rows as shown, hits indented under their notes.
    QStringList rows()
    {
        QStringList shown;
        const QAbstractItemModel *model = pane()->list()->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            shown << parent.data().toString();
            for (int hit = 0; hit < model->rowCount(parent); ++hit)
                shown << "  " + model->index(hit, 0, parent).data().toString();
        }
        return shown;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QList<QByteArray> bodiesOf(const QString &file)
    {
        QList<QByteArray> bodies;
        readNotesFile(file).tree.forEach([&bodies](Node *node) { bodies << node->Content; });
        return bodies;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFindAllWindow)
#include "test_findall_window.moc"
