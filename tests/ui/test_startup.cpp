/*
 * Checks how the program starts: which parameters are answered on the console, which document is
 * chosen, and how that document is read and opened around the window's first paint. The early
 * tests call the choosing functions directly or run the built program; the window tests write a
 * notes file, build a TMainForm on its path, show it, and compare tree, title and status panels.
 * Settings are redirected to a temporary folder before the first form exists. The folder for notes
 * files is shared by all tests and not emptied between them, so a test writes the files it expects
 * to find.
 */
#include "app/AfterFirstPaint.h"
#include "app/EarlyRead.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/StatusPanels.h"
#include "editor/NoteEditor.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/ScriptedPrompts.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTextEdit>
#include <QTreeView>

#include <thread>

using namespace corvanta;

namespace {

// Opening with WriteOnly truncates, so a second call for the same path replaces the contents. The
// QFile closes on return, so the bytes are on disk before a form or an EarlyRead looks at them. A
// failed QVERIFY here leaves this helper but not the calling test, which goes on with the failure
// already recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened gives the same empty result as an empty file. The callers compare
// with non-empty bytes, so a file that has vanished still fails their check.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts one space per level before each name, so a single list comparison covers names, order and
// nesting: a notebook A at depth 0 holding a1 gives "A", " a1". Nothing is sorted here; the order
// is that of the tree's own walk.
QStringList captions(TMainForm &form)
{
    QStringList names;
    form.controller().document().tree().forEach(
        [&names](Node *node) { names << QString(node->depth(), QLatin1Char(' ')) + node->rec.name(); });
    return names;
}

// Draws nothing and counts the paint events delivered, which lets the tests tell whether work ran
// before or after the first paint. The counter is a plain int because paint events arrive on the
// GUI thread, where the tests read it too.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No settings stored: every start here is a first start.
        QVERIFY(m_settings.isValid());
        // QSettings::setPath has no effect on QSettings objects that exist already, so this has to
        // come before any form is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    // Runs before each data row as well as each plain test, and a failure here keeps that row from
    // running without a folder.
    void init() { QVERIFY(m_dir.isValid()); }

    // The switch counts at any position but has to match exactly: other capitals or a leading
    // slash or dash make it an ordinary parameter.
    void noSplashSwitch_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<bool>("noSplash");
        QTest::newRow("alone") << QStringList{"nosplash"} << true;
        QTest::newRow("first") << QStringList{"nosplash", "a.qvn"} << true;
        QTest::newRow("last") << QStringList{"a.qvn", "x", "nosplash"} << true;
        QTest::newRow("capitals") << QStringList{"NoSplash"} << false;
        QTest::newRow("slash") << QStringList{"/nosplash"} << false;
        QTest::newRow("dash") << QStringList{"-nosplash"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    void noSplashSwitch()
    {
        QFETCH(QStringList, parameters);
        QFETCH(bool, noSplash);
        QCOMPARE(hasNoSplashSwitch(parameters), noSplash);
    }

    // An existing file as first parameter wins, even with loadLastTime off. Otherwise the previous
    // file is taken if loadLastTime is on and the file exists; failing that, a new document is
    // started.
    void startupDocumentChoice_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("loadLastTime");
        QTest::addColumn<QString>("expected"); // empty: a new document
        QTest::newRow("command-line file") << QStringList{"given.qvn"} << "last.qvn" << true << "given.qvn";
        QTest::newRow("command-line file, last time off") << QStringList{"given.qvn"} << "" << false << "given.qvn";
        QTest::newRow("missing command-line file") << QStringList{"nothere.qvn"} << "last.qvn" << true << "last.qvn";
        QTest::newRow("only the first parameter counts")
            << QStringList{"nosplash", "given.qvn"} << "last.qvn" << true << "last.qvn";
        QTest::newRow("a folder is not a file") << QStringList{"folder"} << "" << true << "";
        QTest::newRow("last time off") << QStringList{} << "last.qvn" << false << "";
        QTest::newRow("previous file gone") << QStringList{} << "gone.qvn" << true << "";
        QTest::newRow("untitled") << QStringList{} << "untitled.qvn" << true << "";
    }
    void startupDocumentChoice()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QString, previous);
        QFETCH(bool, loadLastTime);
        QFETCH(QString, expected);
        // Empty files are enough, as the choice doesn't look at the contents. The names
        // "nothere.qvn" and "gone.qvn" are written by no test and must stay that way, because
        // their rows rely on the files being absent.
        writeFile(path("given.qvn"), {});
        writeFile(path("last.qvn"), {});
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        // The rows hold bare names because the temporary folder differs from run to run. The
        // switch is left as it is, since a path ending in "nosplash" would no longer be the
        // switch.
        for (QString &p : parameters)
            p = p == u"nosplash" ? p : path(p);
        // An empty previous name is passed on empty: path("") would give the temporary folder
        // itself instead of "no previous file".
        const StartupDocument choice =
            chooseStartupDocument(parameters, previous.isEmpty() ? previous : path(previous), loadLastTime);
        if (expected.isEmpty()) {
            QCOMPARE(choice.kind, StartupDocument::NewDocument);
        } else {
            QCOMPARE(choice.kind, StartupDocument::OpenFile);
            QCOMPARE(choice.path, path(expected));
        }
    }

    // --help and --version print and stop, as corvanta-cli does: no window,
    // so no display either (the program is run where there is none).
    void helpAndVersionPrintWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed"); // the start of what is printed
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: corvanta [FILE] [nosplash]\n";
        QTest::newRow("-h, nosplash after it") << QStringList{"-h", "nosplash"} << "Usage: corvanta";
        QTest::newRow("--version") << QStringList{"--version"}
                                   << QStringLiteral("corvanta (Corvanta) " CORVANTA_PROJECT_VERSION "\n");
        QTest::newRow("-V") << QStringList{"-V"} << "corvanta (Corvanta) ";
    }
    void helpAndVersionPrintWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Asking for xcb with both display variables removed makes any attempt to create a GUI
        // application abort. A normal exit with code 0 therefore shows that the answer was printed
        // before that point.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Keeps the child's output in English whatever language the tests are run in, since it is
        // compared with English text.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CORVANTA_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(out.startsWith(printed), qPrintable(out));
        // Compares the whole output with what the function returns in this process, where the
        // check above covers just the beginning. If the function gave no answer, value_or would
        // yield an empty string and the comparison would fail.
        QCOMPARE(out, commandLineAnswer(arguments).value_or(QString()));
    }

    // Anything else is a file to open, or the switch: the window starts.
    void otherParametersOpenTheWindow_data()
    {
        // Position matters: "--help" first is answered on the console, but after a file name it
        // does not stop the window from opening.
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("a file") << QStringList{"notes.qvn"};
        QTest::newRow("--help after a file") << QStringList{"notes.qvn", "--help"};
        QTest::newRow("nosplash") << QStringList{"nosplash"};
        QTest::newRow("in capitals") << QStringList{"--HELP"};
    }
    void otherParametersOpenTheWindow()
    {
        QFETCH(QStringList, parameters);
        // Tests that the optional holds no value, which is different from holding an empty answer.
        QVERIFY(!commandLineAnswer(parameters));
    }

    void opensTheCommandLineFile()
    {
        using testing::NotesFileBuilder;
        // The builder writes B before A, yet A is expected first below: among siblings, the entry
        // stored last comes first in the tree.
        writeFile(path("notes.qvn"),
                  NotesFileBuilder(1).notebook("B", 0).note("b1", 1).notebook("A", 0, false).note("a1", 1).bytes());
        QStringList messages;
        TMainForm form({path("notes.qvn")});
        form.setPrompts(std::make_unique<testing::ScriptedPrompts>(&messages));
        QVERIFY(testing::showAndOpen(form));
        QVERIFY(messages.isEmpty());
        QCOMPARE(form.controller().document().fileName(), path("notes.qvn"));
        QCOMPARE(captions(form), (QStringList{"A", " a1", "B", " b1"}));
        // The native window's title is read here because windowTitle() keeps the "[*]"
        // placeholder, which Qt replaces with the modified mark or removes before the title
        // reaches the window.
        QCOMPARE(form.windowHandle()->title(), QStringLiteral("Kelu - Corvanta / notes.qvn"));
        // A is stored collapsed and B expanded; the view shows them so.
        const NodeTree &tree = form.controller().document().tree();
        QVERIFY(!form.vst()->isExpanded(form.controller().treeModel().indexOf(tree.first())));
        QVERIFY(form.vst()->isExpanded(form.controller().treeModel().indexOf(tree.root()->child(1))));
        QCOMPARE(form.statusPanels().text(StatusPanels::Notebooks), QStringLiteral("2 NoteBooks"));
        QVERIFY(form.rve()->isReadOnly());
    }

    // The file start-up opens is read while the window is built. That read
    // is given out once, to the file it read: any other file, and the same
    // file opened again later, are read afresh.
    void anEarlyReadIsTakenOnceAndOnlyForItsOwnFile()
    {
        using testing::NotesFileBuilder;
        writeFile(path("a.qvn"), NotesFileBuilder(0).note("old", 0, "old body").bytes());
        writeFile(path("b.qvn"), NotesFileBuilder(0).note("b", 0).bytes());
        const auto names = [](const LoadedNotes &notes) {
            QStringList found;
            notes.tree.forEach([&found](Node *node) { found << node->rec.name(); });
            return found;
        };
        {
            EarlyRead early;
            early.start(path("a.qvn"));
            const LoadedNotes a = early.take(path("a.qvn"));
            QVERIFY(!a.error);
            QCOMPARE(names(a), QStringList{"old"});
            QCOMPARE(a.tree.first()->Content, QByteArray("old body"));
            // Has to be compared before the file is rewritten below, as the stamp belongs to the
            // contents that were read.
            QCOMPARE(a.stamp, stampOf(path("a.qvn")));
            writeFile(path("a.qvn"), NotesFileBuilder(0).note("new", 0).bytes());
            // The early read held "old", so getting "new" shows that the second take went to the
            // disk.
            QCOMPARE(names(early.take(path("a.qvn"))), QStringList{"new"});
        }
        {
            EarlyRead early;
            early.start(path("a.qvn"));
            // Asking for b.qvn also gives up the read started for a.qvn. The file is then
            // rewritten from "new" to "newer", and the last take has to return "newer" and not the
            // contents from the start.
            QCOMPARE(names(early.take(path("b.qvn"))), QStringList{"b"});
            writeFile(path("a.qvn"), NotesFileBuilder(0).note("newer", 0).bytes());
            QCOMPARE(names(early.take(path("a.qvn"))), QStringList{"newer"});
        }
        {
            EarlyRead early;
            early.start(path("missing.qvn"));
            // A failed read is handed over like a good one, with the reason in the result's error.
            QCOMPARE(early.take(path("missing.qvn")).error.kind, LoadError::Missing);
        }
        // Never taken: dropped with the window that started it.
        EarlyRead dropped;
        // The object lives to the end of the test, so its destructor may meet a read that is still
        // running and has to cope with that.
        dropped.start(path("a.qvn"));
    }

    void openingTheStartupFileAgainReadsItAfresh()
    {
        using testing::NotesFileBuilder;
        writeFile(path("again.qvn"), NotesFileBuilder(0).note("first", 0).bytes());
        // Declared before the form, so that it outlives the prompts that write to it.
        testing::ScriptedPrompts::Log log;
        TMainForm form({path("again.qvn")});
        auto prompts = std::make_unique<testing::ScriptedPrompts>(&log);
        // The form takes ownership of the prompts, so this raw pointer is good for as long as the
        // form keeps them.
        testing::ScriptedPrompts *script = prompts.get();
        form.setPrompts(std::move(prompts));
        QVERIFY(testing::showAndOpen(form));
        QCOMPARE(captions(form), QStringList{"first"});
        writeFile(path("again.qvn"), NotesFileBuilder(0).note("second", 0).bytes());
        // The answer is queued first because the click asks for a file name before it returns.
        script->openAnswers << path("again.qvn");
        form.OpenaCorvantafile1Click();
        QCOMPARE(captions(form), QStringList{"second"});
        QVERIFY(log.messages.isEmpty());
    }

    // The start-up file opens at the end of its read or right after the
    // window's first paint, whichever comes first, and only once.
    void workWaitsForTheFirstPaintAndRunsOnce()
    {
        PaintCounter window;
        window.resize(200, 100);
        window.show();
        int runs = 0, paintsBefore = -1;
        AfterFirstPaint after(&window, [&] {
            ++runs;
            // Records how many paints had been delivered when the work ran; a value above 0 proves
            // that the work came after a paint.
            paintsBefore = window.paints;
        });
        QVERIFY(after.isWaiting());
        QVERIFY(QTest::qWaitFor([&] { return runs > 0; }));
        QVERIFY(paintsBefore > 0);
        QVERIFY(!after.isWaiting());
        // Tries a second run both ways, directly and as a queued call like the one a finished read
        // posts. The short wait below runs the event loop so that the queued call arrives before
        // the runs are counted.
        after.runNow();
        QMetaObject::invokeMethod(
            &after, [&] { after.runNow(); }, Qt::QueuedConnection);
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }
    void aWindowNeverPaintedGetsTheWorkWhenTheReadEnds()
    {
        PaintCounter window;
        window.winId(); // the native window, never shown
        int runs = 0;
        AfterFirstPaint after(&window, [&] { ++runs; });
        // As the main window has it run when the read ends, posted from the reading thread.
        std::thread reader([&] {
            QMetaObject::invokeMethod(
                &after, [&] { after.runNow(); }, Qt::QueuedConnection);
        });
        // After the join the call has been posted, but no event loop has run on this thread yet,
        // so the count must still be 0.
        reader.join();
        QCOMPARE(runs, 0); // it runs on the window's own thread
        QVERIFY(QTest::qWaitFor([&] { return runs > 0; }));
        QCOMPARE(window.paints, 0);
    }

    // Closed before the file opened (a quick Alt+F4): the file opens first,
    // so the next start opens it again instead of a new document.
    void closingBeforeTheStartupFileOpensKeepsItForTheNextStart()
    {
        using testing::NotesFileBuilder;
        writeFile(path("notes.qvn"), NotesFileBuilder(0).note("a", 0).bytes());
        // Closing the form stores the last file. In the shared settings folder that would make a
        // later start without a file open notes.qvn instead of the starter document, so this test
        // has a folder of its own.
        QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // Puts the shared folder back even when a failed QVERIFY leaves the test early.
        const auto restore = qScopeGuard(
            [this] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path()); });
        {
            TMainForm form({path("notes.qvn")});
            form.show();
            // No event loop runs between show() and this check, so a queued end of the read can't
            // have opened the file yet.
            QVERIFY(form.isOpeningStartupFile());
            // Whatever refreshes the status bar meanwhile (the window activated, a
            // question about a recovery copy) shows the file being opened.
            form.RefreshStatus();
            QCOMPARE(form.windowTitle(), QStringLiteral("Kelu - Corvanta / notes.qvn[*]"));
            QCOMPARE(form.statusPanels().text(StatusPanels::Message), " Opening " + path("notes.qvn") + "...");
            QCOMPARE(form.statusPanels().text(StatusPanels::Notes), QString());
            QVERIFY(form.close());
            QVERIFY(!form.isOpeningStartupFile());
            QCOMPARE(form.controller().document().fileName(), path("notes.qvn"));
        }
        // The first form is already destroyed here. "nosplash" names no file, so the choice falls
        // to the last file stored when that form was closed.
        TMainForm next({QStringLiteral("nosplash")});
        QVERIFY(testing::showAndOpen(next));
        QCOMPARE(next.controller().document().fileName(), path("notes.qvn"));
        QCOMPARE(captions(next), QStringList{"a"});
        QCOMPARE(next.statusPanels().text(StatusPanels::Message), QString());
        QCOMPARE(next.statusPanels().text(StatusPanels::Notes), QStringLiteral("1 Note"));
    }

    void aFocusedNodeInsideACollapsedNotebookLeavesItCollapsed()
    {
        using testing::NotesFileBuilder;
        // Focus index 0: the last node first among its siblings is a1, inside the collapsed A.
        writeFile(path("notes.qvn"),
                  NotesFileBuilder(0).notebook("B", 0).note("b1", 1).notebook("A", 0, false).note("a1", 1).bytes());
        TMainForm form({path("notes.qvn")});
        QVERIFY(testing::showAndOpen(form));
        Node *a = form.controller().document().tree().first();
        // QTreeView::scrollTo expands the parents of its target, so bringing a focused a1 into
        // view could open A. The stored flag and the view are both checked for that.
        QCOMPARE(form.focusedNode(), a->child(0));
        QVERIFY(!a->expanded);
        QVERIFY(!form.vst()->isExpanded(form.controller().treeModel().indexOf(a)));
    }

    void aTreeExpandedThousandsDeepOpensWithoutExhaustingTheStack()
    {
        testing::NotesFileBuilder deep;
        // Deep enough that code recursing once per level would be likely to run out of stack while
        // loading, expanding or painting.
        const int levels = 60000;
        for (int level = 0; level < levels; ++level)
            deep.notebook("n", level, true);
        writeFile(path("deep.qvn"), deep.bytes());
        TMainForm form({path("deep.qvn")});
        QVERIFY(testing::showAndOpen(form));
        QCoreApplication::processEvents();
        Node *node = form.controller().document().tree().first();
        QVERIFY(form.vst()->isExpanded(form.controller().treeModel().indexOf(node)));
        // Starts at depth 0 and steps down MaxExpandedDepth times, ending on the first level shown
        // collapsed: with a limit of 3, depths 0 to 2 would be expanded and depth 3 not. The limit
        // has to stay below the number of levels built above, or the walk runs off the tree.
        for (int depth = 0; depth < NotebookTreeView::MaxExpandedDepth; ++depth)
            node = node->child(0);
        // Shown collapsed from here on, but the stored state is kept for the next save.
        QVERIFY(!form.vst()->isExpanded(form.controller().treeModel().indexOf(node)));
        QVERIFY(node->expanded);
    }

    // A file that is not a notes file, or a damaged one, must not become the
    // document's file: a later Save would overwrite it.
    void refusedCommandLineFileStartsAnUntitledDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a notes file") << QByteArray(400, 'x') << "not a Corvanta notes file";
        QByteArray cut = testing::NotesFileBuilder().notebook("A", 0).note("a", 1, QByteArray(50, 'b')).bytes();
        // Cuts into the last entry, the note, while notebook A before it stays whole.
        cut.chop(10);
        QTest::newRow("damaged") << cut << "damaged";
        // Not one entry whole: there is no readable part to offer.
        QByteArray nothing = testing::NotesFileBuilder().note("a", 0, QByteArray(50, 'b')).bytes();
        nothing.chop(10);
        QTest::newRow("damaged, nothing readable") << nothing << "nothing in it could be read";
    }
    void refusedCommandLineFileStartsAnUntitledDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        writeFile(path("bad.qvn"), bytes);
        QStringList messages;
        TMainForm form({path("bad.qvn")});
        form.setPrompts(std::make_unique<testing::ScriptedPrompts>(&messages));
        QVERIFY(testing::showAndOpen(form));
        QCOMPARE(form.controller().document().fileName(), Document::Untitled);
        QCOMPARE(captions(form), (QStringList{"Notebook 1", " Note 1"}));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
        // Refusing the file must leave its bytes on disk untouched.
        QCOMPARE(readFile(path("bad.qvn")), bytes);
    }

    // A damaged file on the command line gets the same offer as Open: Yes
    // opens its readable part as a new untitled document.
    void damagedCommandLineFileOffersTheReadablePart()
    {
        QByteArray cut =
            testing::NotesFileBuilder().notebook("A", 0).note("a", 1, "kept").note("b", 1, QByteArray(50, 'b')).bytes();
        // Only the last note, b, is damaged by the cut; A and a come before it and form the
        // readable part expected below.
        cut.chop(10);
        writeFile(path("cut.qvn"), cut);
        testing::ScriptedPrompts::Log log;
        TMainForm form({path("cut.qvn")});
        auto prompts = std::make_unique<testing::ScriptedPrompts>(&log);
        // Answers the one question asked; a second question would show in the count checked below.
        prompts->answers = {mrYes};
        form.setPrompts(std::move(prompts));
        QVERIFY(testing::showAndOpen(form));
        QCOMPARE(log.questions.size(), 1);
        QVERIFY2(log.questions.first().contains(QStringLiteral("is damaged")), qPrintable(log.questions.first()));
        QCOMPARE(log.messages, QStringList());
        QCOMPARE(form.controller().document().fileName(), Document::Untitled);
        // The recovered part has not been saved under any name, so it counts as modified, unlike
        // the starter document.
        QVERIFY(form.controller().document().isModified());
        QCOMPARE(captions(form), (QStringList{"A", " a"}));
        QCOMPARE(readFile(path("cut.qvn")), cut);
    }

    void withoutAFileStartsTheStarterDocument()
    {
        TMainForm form({QStringLiteral("nosplash")});
        QVERIFY(testing::showAndOpen(form));
        QCOMPARE(form.controller().document().fileName(), Document::Untitled);
        QVERIFY(!form.controller().document().isModified());
        QCOMPARE(captions(form), (QStringList{"Notebook 1", " Note 1"}));
        QCOMPARE(form.windowHandle()->title(), QStringLiteral("Kelu - Corvanta / untitled.qvn"));
        QCOMPARE(form.statusPanels().text(StatusPanels::Notebooks), QStringLiteral("1 NoteBook"));
        QCOMPARE(form.statusPanels().text(StatusPanels::Notes), QStringLiteral("1 Note"));
        QCOMPARE(form.statusPanels().text(StatusPanels::Message), QString());
    }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Both folders live as long as the test object, and QTemporaryDir removes them with their
    // contents when it is destroyed.
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
