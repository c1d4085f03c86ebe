#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "editor/NodeInfoPanel.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

const QString CloseTopic = QStringLiteral("::/Application Dialog Messages/Close without saving.htm");
const QString SaveQuestion = QStringLiteral("Do you want to save changes to ");

// The commands that give up the document, asking first whether to save it:
// New, Open and closing the window, as runDocumentCommand runs them.
constexpr const char *DocumentCommands[] = {"New", "Open", "Close"};

// A row named after each of them, in the column "command".
void addDocumentCommandRows()
{
    for (const char *command : DocumentCommands)
        QTest::newRow(command) << QString::fromLatin1(command);
}

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

QStringList captionsOf(const NodeTree &tree)
{
    QStringList names;
    tree.forEach([&names](Node *node) { names << QString(node->depth(), QLatin1Char(' ')) + node->rec.name(); });
    return names;
}

// The text of a note page as stored in a notes file on disk.
QString storedText(const QString &path, const QString &name)
{
    const LoadedNotes notes = readNotesFile(path);
    QString text = QStringLiteral("<no note %1>").arg(name);
    notes.tree.forEach([&](Node *node) {
        if (node->rec.name() == name)
            text = bodyToPlainText(decodeBody(node->Content).body);
    });
    return text;
}

// Work holds Ideas and the notebook Meetings (Monday, Tuesday); Home holds
// Garden. Three notebooks, four note pages, nothing focused.
QByteArray workFile()
{
    return NotesFileBuilder(-1)
        .notebook("Work", 0)
        .note("Ideas", 1, bodyOf(QStringLiteral("first idea")))
        .notebook("Meetings", 1)
        .note("Monday", 2, bodyOf(QStringLiteral("agenda")))
        .note("Tuesday", 2)
        .notebook("Home", 0)
        .note("Garden", 1, bodyOf(QStringLiteral("roses")))
        .bytes();
}

const QStringList WorkCaptions{"Home", " Garden", "Work", " Ideas", " Meetings", "  Monday", "  Tuesday"};

// A file system of 64 KiB: a real full disk, for root as for anyone.
class TinyDisk {
public:
    explicit TinyDisk(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        if (!m_mounted)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TinyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;
    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};

} // namespace

// The File menu's document commands, the save question, the notebook and
// note page commands, and every way a save or an open can fail, driven
// through the window's actions with every answer scripted.
class TestFileCommands : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(openWindow(QStringList{QStringLiteral("nosplash")}));
        QCOMPARE(captions(), (QStringList{"Notebook 1", " Note 1"}));
        QVERIFY(!doc().isModified());
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // --- saving and opening again ---------------------------------------------

    void savedDocumentReopensWithTheSameTreeAndTexts()
    {
        focus("Note 1");
        type(QStringLiteral("first note"));
        press(Qt::Key_F10);
        press(Qt::Key_Escape);
        QCOMPARE(form().focusedNode(), node("Note 2"));
        type(QStringLiteral("second"));
        form().rve()->textCursor().insertText(QStringLiteral("\nline two"));
        focus("Notebook 1");
        press(Qt::Key_F9);
        // The name typed over the default keeps its 8-bit characters.
        typeKeys(QStringLiteral("Café ünd"));
        press(Qt::Key_Return);
        press(Qt::Key_F10);
        press(Qt::Key_Escape);
        type(QStringLiteral("deep"));
        // Note 2 is the only third child, so the file's focus index brings
        // the focus back to it.
        focus("Note 2");
        form().vst()->collapse(form().controller().treeModel().indexOf(node("Café ünd")));
        const QStringList shape{"Notebook 1", " Café ünd", "  Note 3", " Note 1", " Note 2"};
        QCOMPARE(captions(), shape);

        m_prompts->saveAnswers = {path("doc.qvn")};
        form().action("Saveas1")->trigger();
        QCOMPARE(doc().fileName(), path("doc.qvn"));
        QVERIFY(!doc().isModified());
        QCOMPARE(form().windowHandle()->title(), QStringLiteral("Kelu - Corvanta / doc.qvn"));
        const QByteArray file = readFile(path("doc.qvn"));
        QVERIFY2(file.contains("\x08"
                               "Caf\xe9 \xfcnd"),
                 "the name is stored as Windows-1252 with its length");

        form().action("NewCorvantaFile1")->trigger();
        QCOMPARE(captions(), (QStringList{"Notebook 1", " Note 1"}));
        m_prompts->openAnswers = {path("doc.qvn")};
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(m_log.questions, QStringList());
        QCOMPARE(m_log.messages, QStringList());
        QCOMPARE(doc().fileName(), path("doc.qvn"));
        QVERIFY(!doc().isModified());
        QCOMPARE(captions(), shape);
        QCOMPARE(form().focusedNode(), node("Note 2"));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("second\nline two"));
        QVERIFY(form().vst()->isExpanded(form().controller().treeModel().indexOf(node("Notebook 1"))));
        QVERIFY(!form().vst()->isExpanded(form().controller().treeModel().indexOf(node("Café ünd"))));
        const QMap<QString, QString> texts{
            {"Note 1", "first note"}, {"Note 2", "second\nline two"}, {"Note 3", "deep"}};
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            focus(it.key());
            QCOMPARE(form().rve()->toPlainText(), it.value());
            QVERIFY(!form().rve()->isReadOnly());
        }
        QCOMPARE(status(StatusPanels::Notebooks), QStringLiteral("2 NoteBooks"));
        QCOMPARE(status(StatusPanels::Notes), QStringLiteral("3 Notes"));
    }

    // Save on a document that was never saved is Save as; the dialog starts
    // in the program's folder, and cancelling it writes nothing.
    void untitledDocumentIsSavedThroughTheSaveAsDialog_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "Save1";
        QTest::newRow("Save as") << "Saveas1";
        QTest::newRow("Ctrl+S") << "Ctrl+S";
    }
    void untitledDocumentIsSavedThroughTheSaveAsDialog()
    {
        QFETCH(QString, command);
        focus("Note 1");
        type(QStringLiteral("kept"));
        const auto run = [&] {
            if (command == u"Ctrl+S")
                press(Qt::Key_S, Qt::ControlModifier);
            else
                form().action(command)->trigger();
        };

        run(); // the dialog is cancelled: no script answer
        QCOMPARE(m_log.saveDialogs.size(), 1);
        const FileDialogRequest request = m_log.saveDialogs.first();
        QCOMPARE(request.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(request.filter, QStringLiteral("Corvanta (*.qvn)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("qvn"));
        QCOMPARE(doc().fileName(), Document::Untitled);
        QVERIFY(doc().isModified());
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" Modified"));
        QCOMPARE(entriesOf(m_dir.path()), QStringList());
        QCOMPARE(m_log.messages, QStringList());

        m_prompts->saveAnswers = {path("first.qvn")};
        run();
        QCOMPARE(m_log.saveDialogs.size(), 2);
        QCOMPARE(doc().fileName(), path("first.qvn"));
        QVERIFY(!doc().isModified());
        QCOMPARE(status(StatusPanels::Message), QString());
        QCOMPARE(form().windowHandle()->title(), QStringLiteral("Kelu - Corvanta / first.qvn"));
        QCOMPARE(storedText(path("first.qvn"), "Note 1"), QStringLiteral("kept"));
        // A file that did not exist leaves no backup behind.
        QCOMPARE(entriesOf(m_dir.path()), QStringList{"first.qvn"});
        QCOMPARE(m_log.messages, QStringList());
    }

    void saveAsOfANamedDocumentStartsInItsFolder()
    {
        QDir(m_dir.path()).mkdir("sub");
        openFile("sub/work.qvn", workFile());
        m_prompts->saveAnswers = {path("copy.qvn")};
        form().action("Saveas1")->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(m_log.saveDialogs.first().folder, path("sub"));
        QCOMPARE(doc().fileName(), path("copy.qvn"));
        QCOMPARE(captionsOf(readNotesFile(path("copy.qvn")).tree), WorkCaptions);
        QCOMPARE(readFile(path("sub/work.qvn")), workFile());

        m_prompts->openAnswers = {QString()};
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(m_log.openDialogs.last().folder, m_dir.path());
        QCOMPARE(m_log.openDialogs.last().filter, QStringLiteral("Corvanta (*.qvn)"));
        QCOMPARE(m_log.openDialogs.last().defaultSuffix, QStringLiteral("qvn"));
        QCOMPARE(doc().fileName(), path("copy.qvn"));

        // A new document's dialogs start where the last notes file was.
        form().action("NewCorvantaFile1")->trigger();
        QCOMPARE(doc().fileName(), Document::Untitled);
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(m_log.openDialogs.last().folder, m_dir.path());
        form().action("Saveas1")->trigger();
        QCOMPARE(m_log.saveDialogs.last().folder, m_dir.path());
    }

    // File > Recent files: the files opened and saved, newest first; one
    // that has gone is said so and dropped; another opens as Open would.
    void recentFilesListTheFilesOpenedNewestFirst()
    {
        openFile("a.qvn", workFile());
        openFile("b.qvn", workFile());
        m_prompts->saveAnswers = {path("c.qvn")};
        form().action("Saveas1")->trigger();
        openFile("a.qvn", workFile());
        QFile::remove(path("b.qvn"));

        QMenu *recent = form().findChild<QMenu *>(QStringLiteral("Recentfiles1"));
        QVERIFY(recent);
        const auto items = [recent] {
            emit recent->aboutToShow();
            QStringList texts;
            for (const QAction *item : recent->actions())
                texts << item->text();
            return texts;
        };
        const auto shown = [this](int key, const char *name) {
            return QStringLiteral("&%1 %2").arg(key).arg(QDir::toNativeSeparators(path(name)));
        };
        QCOMPARE(items(), (QStringList{shown(1, "a.qvn"), shown(2, "c.qvn"), shown(3, "b.qvn")}));

        recent->actions()[2]->trigger(); // b.qvn, deleted
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY(m_log.messages[0].contains(QStringLiteral("no longer exists")));
        QCOMPARE(doc().fileName(), path("a.qvn"));
        QCOMPARE(items().size(), 2);

        recent->actions()[1]->trigger(); // c.qvn
        QCOMPARE(doc().fileName(), path("c.qvn"));
        QCOMPARE(items().first(), shown(1, "c.qvn"));
        QCOMPARE(form().options().RecentFiles, (QStringList{path("c.qvn"), path("a.qvn")}));
    }

    // With AlwaysMakeBak on (the default) the file being replaced becomes the
    // .bak; Ctrl+S on an unmodified document still writes, so the .bak is
    // refreshed from whatever the file held.
    void saveKeepsThePreviousFileAsBak()
    {
        QVERIFY(form().options().AlwaysMakeBak);
        focus("Note 1");
        type(QStringLiteral("one"));
        m_prompts->saveAnswers = {path("notes.qvn")};
        form().action("Save1")->trigger();
        const QByteArray first = readFile(path("notes.qvn"));
        QCOMPARE(entriesOf(m_dir.path()), QStringList{"notes.qvn"});

        type(QStringLiteral(" two"));
        form().action("Save1")->trigger();
        const QByteArray second = readFile(path("notes.qvn"));
        QVERIFY(second != first);
        QCOMPARE(storedText(path("notes.qvn"), "Note 1"), QStringLiteral("one two"));
        QCOMPARE(readFile(path("notes.bak")), first);

        // Someone else changed the file meanwhile; an unmodified Save asks,
        // and once told to, writes the document again and keeps what the
        // file held as the .bak.
        writeFile(path("notes.qvn"), "changed elsewhere");
        QVERIFY(!doc().isModified());
        QVERIFY(!form().action("ToolButton2")->isEnabled());
        QVERIFY(form().action("Save1")->isEnabled());
        m_prompts->answers = {mrYes};
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(m_log.questions.first().contains(QStringLiteral("changed by another program")));
        QCOMPARE(readFile(path("notes.qvn")), second);
        QCOMPARE(readFile(path("notes.bak")), QByteArray("changed elsewhere"));
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"notes.bak", "notes.qvn"}));
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(m_log.messages, QStringList());
    }

    // A note too large for the notes file (three 760 MB pictures made one of
    // 2.28 GB, which Ctrl+S saved as 0 bytes without a word) is refused with
    // a message naming the note and the limit; nothing on disk changes and
    // the document stays modified. The body is never written to, so it
    // takes no memory.
    void noteTooLargeForTheFileIsNotSaved()
    {
        focus("Note 1");
        type(QStringLiteral("one"));
        m_prompts->saveAnswers = {path("notes.qvn")};
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_log.messages, QStringList());
        const QByteArray saved = readFile(path("notes.qvn"));

        focus("Notebook 1");
        node("Note 1")->Content = QByteArray(qsizetype(2'280'000'000), Qt::Uninitialized);
        doc().markModified();
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_log.messages.size(), 1);
        for (const QString &part : {QStringLiteral("\"Note 1\""), QLocale().toString(notesfile::MaxBodySize),
                                    QStringLiteral("Nothing was saved")})
            QVERIFY2(m_log.messages.first().contains(part), qPrintable(m_log.messages.first()));
        QVERIFY(doc().isModified());
        QCOMPARE(readFile(path("notes.qvn")), saved);
        QCOMPARE(entriesOf(m_dir.path()), QStringList{"notes.qvn"});
        QCOMPARE(m_log.saveDialogs.size(), 1);
    }

    // A save killed after the backup step but before its last rename leaves
    // the .bak as a second name of the notes file itself. The next save must
    // still leave only the file and its .bak.
    void saveAfterAnInterruptedBackupLeavesNoStrayFile()
    {
        openFile("notes.qvn", workFile());
        QVERIFY(::link(QFile::encodeName(path("notes.qvn")).constData(),
                       QFile::encodeName(path("notes.bak")).constData()) == 0);
        focus("Ideas");
        type(QStringLiteral(" more"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_log.messages, QStringList());
        QCOMPARE(storedText(path("notes.qvn"), "Ideas"), QStringLiteral("first idea more"));
        QCOMPARE(readFile(path("notes.bak")), workFile());
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"notes.bak", "notes.qvn"}));
    }

    void withoutTheBakOptionNoBakIsMade()
    {
        openFile("notes.qvn", workFile());
        form().options().AlwaysMakeBak = false;
        focus("Ideas");
        type(QStringLiteral(" more"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(storedText(path("notes.qvn"), "Ideas"), QStringLiteral("first idea more"));
        QCOMPARE(entriesOf(m_dir.path()), QStringList{"notes.qvn"});
    }

    // --- the save question -------------------------------------------------

    void saveQuestionBeforeTheDocumentIsGivenUp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer"); // 0: the document is not modified
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        for (const char *command : DocumentCommands) {
            const auto row = [command](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", command, what) << QString::fromLatin1(command);
            };
            row("not modified") << 0 << true << false;
            row("Yes") << int(mrYes) << true << true;
            row("No") << int(mrNo) << true << false;
            row("Cancel") << int(mrCancel) << false << false;
        }
    }
    void saveQuestionBeforeTheDocumentIsGivenUp()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        openFile("work.qvn", workFile());
        writeOtherFile();
        if (answer != 0) {
            focus("Ideas");
            type(QStringLiteral(" more"));
        }
        m_prompts->answers = {answer};
        m_prompts->openAnswers = {path("other.qvn")};
        runDocumentCommand(command);

        if (answer == 0) {
            QCOMPARE(m_log.questions, QStringList());
        } else {
            QCOMPARE(m_log.questions, QStringList{SaveQuestion + path("work.qvn")});
            QCOMPARE(m_log.helpTopics, QStringList{form().options().HelpFile + CloseTopic});
            QVERIFY(m_log.helpTopics.first().startsWith(QCoreApplication::applicationDirPath()));
            QCOMPARE(m_log.withCancel, QList<bool>{true});
        }
        QCOMPARE(m_log.saveDialogs.size(), 0);
        QCOMPARE(m_log.messages, QStringList());
        if (saved)
            QCOMPARE(storedText(path("work.qvn"), "Ideas"), QStringLiteral("first idea more"));
        else
            QCOMPARE(readFile(path("work.qvn")), workFile());
        if (goesOn)
            checkWentOn(command, path("other.qvn"));
        else
            checkStayed(command, path("work.qvn"), WorkCaptions);
    }

    // Yes on a document that was never saved shows Save as, starting in the
    // user's documents folder. The command goes on only when the document
    // was written: with Save as cancelled the typed work would be lost.
    void yesOnAnUntitledDocumentGoesOnOnlyAfterSaveAs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("saveAnswer"); // empty: the dialog is cancelled
        for (const char *command : DocumentCommands) {
            QTest::addRow("%s, Save as cancelled", command) << QString::fromLatin1(command) << QString();
            QTest::addRow("%s, Save as answered", command) << QString::fromLatin1(command) << "saved.qvn";
        }
    }
    void yesOnAnUntitledDocumentGoesOnOnlyAfterSaveAs()
    {
        QFETCH(QString, command);
        QFETCH(QString, saveAnswer);
        saveDraftAtTheQuestion(command, saveAnswer.isEmpty() ? QString() : path(saveAnswer));
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(m_log.saveDialogs.first().folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(m_log.messages, QStringList());
        if (saveAnswer.isEmpty()) {
            QCOMPARE(entriesOf(m_dir.path()), QStringList{"other.qvn"});
            checkStayed(command, Document::Untitled, QStringList{"Notebook 1", " Note 1"});
            QCOMPARE(form().rve()->toPlainText(), QStringLiteral("draft"));
            return;
        }
        QCOMPARE(storedText(path(saveAnswer), "Note 1"), QStringLiteral("draft"));
        if (command == u"Open")
            QCOMPARE(m_log.openDialogs.first().folder, m_dir.path());
        checkWentOn(command, path("other.qvn"));
    }

    // --- default names, counts and deletions --------------------------------

    void newNodesAreNamedFromTheCounts()
    {
        focus("Note 1");
        press(Qt::Key_F10);
        QCOMPARE(form().focusedNode(), node("Note 2"));
        QCOMPARE(renameEditorText(), QStringLiteral("Note 2"));
        press(Qt::Key_Escape);
        QCOMPARE(renameEditorText(), QString());
        QCOMPARE(form().focusedNode()->rec.name(), QStringLiteral("Note 2"));
        QVERIFY(doc().isModified());
        QCOMPARE(status(StatusPanels::Notes), QStringLiteral("2 Notes"));
        QVERIFY(form().controller().isEditing());
        QVERIFY(!form().rve()->isReadOnly());
        QCOMPARE(form().rve()->toPlainText(), QString());

        press(Qt::Key_F10, Qt::ControlModifier);
        press(Qt::Key_Escape);
        newNotePageAt("Notebook 1");
        focus("Notebook 1");
        press(Qt::Key_F9);
        QCOMPARE(renameEditorText(), QStringLiteral("Notebook 2"));
        press(Qt::Key_Escape);
        focus("Notebook 1");
        form().action("Addanewfolder1")->trigger();
        press(Qt::Key_Escape);
        QCOMPARE(form().focusedNode(), node("Notebook 3"));
        QCOMPARE(captions(),
                 (QStringList{"Notebook 1", " Note 1", " Note 2", " Note 3", " Note 4", " Notebook 2", "Notebook 3"}));
        QCOMPARE(doc().notebookCount(), 3);
        QCOMPARE(doc().noteCount(), 4);
        QCOMPARE(status(StatusPanels::Notebooks), QStringLiteral("3 NoteBooks"));
        QCOMPARE(status(StatusPanels::Notes), QStringLiteral("4 Notes"));
        QCOMPARE(m_log.questions, QStringList());
    }

    // Default names follow the counts, not the names in the tree.
    void defaultNamesRepeatAfterADeletion()
    {
        openFile("pair.qvn", NotesFileBuilder(-1).notebook("Box", 0).note("Alpha", 1).note("Beta", 1).bytes());
        QCOMPARE(newNotePageAt("Beta")->rec.name(), QStringLiteral("Note 3"));
        deleteFocusedNotePage();
        QCOMPARE(newNotePageAt("Alpha")->rec.name(), QStringLiteral("Note 3"));
        deleteFocusedNotePage();
        focus("Alpha");
        deleteFocusedNotePage();
        QCOMPARE(newNotePageAt("Beta")->rec.name(), QStringLiteral("Note 2"));
        QCOMPARE(captions(), (QStringList{"Box", " Beta", " Note 2"}));
    }

    // F10 and Ctrl+F10 are the same command: beside a focused note page,
    // inside a focused notebook.
    void newNotePageLandsBesideANoteOrInsideANotebook_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("expected");
        // Top holds Inner (holding Deep) and Leaf; Loose is a top-level note page.
        const QStringList atTop{"Loose", "Note 4", "Top", " Inner", "  Deep", " Leaf"};
        const QStringList inInner{"Loose", "Top", " Inner", "  Deep", "  Note 4", " Leaf"};
        const QStringList inTop{"Loose", "Top", " Inner", "  Deep", " Leaf", " Note 4"};
        for (const int modifiers : {int(Qt::NoModifier), int(Qt::ControlModifier)}) {
            const char *key = modifiers ? "Ctrl+F10" : "F10";
            QTest::addRow("%s on a top-level note page", key) << modifiers << "Loose" << atTop;
            QTest::addRow("%s on a nested note page", key) << modifiers << "Deep" << inInner;
            QTest::addRow("%s on a note page beside a notebook", key) << modifiers << "Leaf" << inTop;
            QTest::addRow("%s on a notebook", key) << modifiers << "Inner" << inInner;
            QTest::addRow("%s on a top-level notebook", key) << modifiers << "Top" << inTop;
        }
    }
    void newNotePageLandsBesideANoteOrInsideANotebook()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, focused);
        QFETCH(QStringList, expected);
        openFile("nest.qvn",
                 NotesFileBuilder(-1)
                     .notebook("Top", 0)
                     .note("Leaf", 1)
                     .notebook("Inner", 1)
                     .note("Deep", 2)
                     .note("Loose", 0)
                     .bytes());
        focus(focused);
        press(Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
        press(Qt::Key_Escape);
        QCOMPARE(captions(), expected);
        QCOMPARE(form().focusedNode(), node("Note 4"));
        QCOMPARE(doc().noteCount(), 4);
        QCOMPARE(doc().notebookCount(), 2);
        QVERIFY(doc().isModified());
    }

    void withNothingFocusedANewNotePageIsNotMade()
    {
        openFile("work.qvn", workFile()); // stored with no focused node
        QCOMPARE(form().focusedNode(), nullptr);
        press(Qt::Key_F10);
        press(Qt::Key_F10, Qt::ControlModifier);
        form().action("ToolButton5")->trigger();
        QCOMPARE(captions(), WorkCaptions);
        QVERIFY(!doc().isModified());
        QCOMPARE(doc().noteCount(), 4);
        QCOMPARE(form().focusedNode(), nullptr);
        QCOMPARE(m_log.questions, QStringList());
    }

    void declinedDeletionChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("answer");
        for (const int answer : {int(mrNo), int(mrCancel)}) {
            const char *how = answer == mrNo ? "No" : "dialog closed";
            QTest::addRow("notebook, %s", how) << "Deleteselectedfolder1"
                                               << "Meetings"
                                               << "Are you sure you want to delete the notebook, Meetings"
                                               << "Deleting notebook.htm" << answer;
            QTest::addRow("note page, %s", how) << "Deleteselectednote1"
                                                << "Ideas"
                                                << "Are you sure you want to delete the note, Ideas"
                                                << "Deleting note.htm" << answer;
        }
    }
    void declinedDeletionChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, focused);
        QFETCH(QString, question);
        QFETCH(QString, topic);
        QFETCH(int, answer);
        openFile("work.qvn", workFile());
        focus(focused);
        const QString shown = form().rve()->toPlainText();
        m_prompts->answers = {answer};
        form().action(command)->trigger();
        QCOMPARE(m_log.questions, QStringList{question});
        QCOMPARE(m_log.helpTopics,
                 QStringList{form().options().HelpFile + QStringLiteral("::/Application Dialog Messages/") + topic});
        QCOMPARE(m_log.withCancel, QList<bool>{false});
        QCOMPARE(captions(), WorkCaptions);
        QCOMPARE(form().focusedNode(), node(focused));
        QCOMPARE(form().rve()->toPlainText(), shown);
        QVERIFY(!doc().isModified());
        QCOMPARE(doc().notebookCount(), 3);
        QCOMPARE(doc().noteCount(), 4);
    }

    // A deleted notebook takes every notebook and note page inside it out of
    // the counts, and the next default names follow.
    void deletingANotebookCountsItsWholeSubtree()
    {
        openFile("work.qvn", workFile());
        focus("Work");
        m_prompts->answers = {mrYes};
        form().action("Deleteselectedfolder1")->trigger();
        QCOMPARE(m_log.questions, QStringList{"Are you sure you want to delete the notebook, Work"});
        QCOMPARE(captions(), (QStringList{"Home", " Garden"}));
        QCOMPARE(doc().notebookCount(), 1);
        QCOMPARE(doc().noteCount(), 1);
        QCOMPARE(status(StatusPanels::Notebooks), QStringLiteral("1 NoteBook"));
        QCOMPARE(status(StatusPanels::Notes), QStringLiteral("1 Note"));
        QCOMPARE(form().infoPanel()->notebooks(), QStringLiteral("Contains 1 NoteBook,"));
        QCOMPARE(form().infoPanel()->notes(), QStringLiteral("and has only 1 Note."));
        QVERIFY(doc().isModified());

        focus("Home");
        form().action("Addanewfolder1")->trigger();
        press(Qt::Key_Escape);
        newNotePageAt("Garden");
        QCOMPARE(captions(), (QStringList{"Home", " Garden", " Note 2", "Notebook 2"}));

        // The counts agree with what a reader of the saved file counts.
        press(Qt::Key_S, Qt::ControlModifier);
        const LoadedNotes saved = readNotesFile(path("work.qvn"));
        QCOMPARE(saved.counts.notebooks, doc().notebookCount());
        QCOMPARE(saved.counts.notes, doc().noteCount());
    }

    // After the focused node is deleted nothing is focused, the editor shows
    // nothing of the deleted note and the panel describes the file.
    void deletingTheFocusedNodeShowsTheFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("note page being edited")
            << "Deleteselectednote1"
            << "Ideas" << QStringList{"Home", " Garden", "Work", " Meetings", "  Monday", "  Tuesday"};
        QTest::newRow("notebook") << "Deleteselectedfolder1"
                                  << "Work" << QStringList{"Home", " Garden"};
    }
    void deletingTheFocusedNodeShowsTheFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, deleted);
        QFETCH(QStringList, remaining);
        openFile("work.qvn", workFile());
        focus("Ideas");
        type(QStringLiteral(" typed"));
        focus(deleted);
        m_prompts->answers = {mrYes};
        form().action(command)->trigger();

        QCOMPARE(captions(), remaining);
        QCOMPARE(form().focusedNode(), nullptr);
        QVERIFY(!form().vst()->selectionModel()->hasSelection());
        QVERIFY(!form().controller().isEditing());
        QVERIFY(form().rve()->isReadOnly());
        QCOMPARE(form().rve()->toPlainText(), QString());
        QVERIFY(!form().editorPanel()->isVisible());
        QVERIFY(form().infoPanel()->isVisible());
        QVERIFY(form().infoPanel()->showsFileLogo());
        QCOMPARE(form().infoPanel()->heading(), QStringLiteral("Corvanta filename:"));
        QCOMPARE(form().infoPanel()->name(), QStringLiteral("work.qvn"));
        QCOMPARE(form().infoPanel()->modified(), QStringLiteral("Has been changed recently, so needs saving."));
        QVERIFY(doc().isModified());
        QVERIFY(!form().action("Deleteselectednote1")->isEnabled());
        QVERIFY(!form().action("Deleteselectedfolder1")->isEnabled());
        QVERIFY(form().action("Addanewnote1")->isEnabled());

        // Saving now stores no node's text from the editor and no focus.
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!doc().isModified());
        const LoadedNotes saved = readNotesFile(path("work.qvn"));
        QCOMPARE(captionsOf(saved.tree), remaining);
        QCOMPARE(saved.focusIndex, -1);
        QCOMPARE(storedText(path("work.qvn"), "Garden"), QStringLiteral("roses"));
        QCOMPARE(form().focusedNode(), nullptr);
    }

    // --- files that cannot be opened -----------------------------------------

    // The current document and its file name stay, so a later Save goes to
    // the document's own file, never over the refused one.
    void refusedFileKeepsTheOpenDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty with isFolder: a folder
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("foreign bytes") << QByteArray(400, 'x') << false << "is not a Corvanta notes file";
        QTest::newRow("too short") << workFile().left(150) << false << "is not a Corvanta notes file";
        QTest::newRow("empty") << QByteArray() << false << "is not a Corvanta notes file";
        QByteArray lower = workFile();
        lower[0] = 'k';
        QTest::newRow("header in other letters") << lower << false << "is not a Corvanta notes file";
        QTest::newRow("a folder") << QByteArray() << true << "it is a folder";
    }
    void refusedFileKeepsTheOpenDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isFolder);
        QFETCH(QString, reason);
        openFile("work.qvn", workFile());
        focus("Ideas");
        if (isFolder)
            QVERIFY(QDir(m_dir.path()).mkdir("refused.qvn"));
        else
            writeFile(path("refused.qvn"), bytes);
        m_prompts->openAnswers = {path("refused.qvn")};
        form().action("OpenaCorvantafile1")->trigger();

        QCOMPARE(m_log.messages.size(), 1);
        const QString message = m_log.messages.first();
        QVERIFY2(message.contains(path("refused.qvn")), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QCOMPARE(doc().fileName(), path("work.qvn"));
        QVERIFY(!doc().isModified());
        QCOMPARE(captions(), WorkCaptions);
        QCOMPARE(form().focusedNode(), node("Ideas"));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea"));
        QCOMPARE(form().windowHandle()->title(), QStringLiteral("Kelu - Corvanta / work.qvn"));

        type(QStringLiteral(" more"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(storedText(path("work.qvn"), "Ideas"), QStringLiteral("first idea more"));
        if (!isFolder)
            QCOMPARE(readFile(path("refused.qvn")), bytes);
        QCOMPARE(m_log.saveDialogs.size(), 0);
    }

    // A damaged file is never opened as itself: the document stays, or the
    // readable part becomes a new untitled document that Save cannot write
    // over the damaged file.
    void damagedFileOffersTheReadablePart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the document") << int(mrNo);
        QTest::newRow("Yes opens the readable part") << int(mrYes);
    }
    void damagedFileOffersTheReadablePart()
    {
        QFETCH(int, answer);
        openFile("work.qvn", workFile());
        // A, a1 complete; a2's body claims 50 bytes and 40 are there. a2's
        // body starts at 27 + 3 * 128 + 8 bytes of a1's body.
        const QByteArray a1Body = bodyOf(QStringLiteral("readable"));
        QByteArray damaged =
            NotesFileBuilder(1).notebook("A", 0).note("a1", 1, a1Body).note("a2", 1, QByteArray(50, 'b')).bytes();
        damaged.chop(10);
        const qint64 where = 27 + 3 * 128 + a1Body.size();
        writeFile(path("damaged.qvn"), damaged);
        m_prompts->answers = {answer};
        m_prompts->openAnswers = {path("damaged.qvn")};
        form().action("OpenaCorvantafile1")->trigger();

        QCOMPARE(m_log.questions.size(), 1);
        const QString question = m_log.questions.first();
        QVERIFY2(question.contains(path("damaged.qvn")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("damaged")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("byte %1").arg(where)), qPrintable(question));
        QCOMPARE(m_log.withCancel, QList<bool>{false});
        // Its help is about damaged files, not about closing without saving.
        QCOMPARE(
            m_log.helpTopics,
            QStringList{form().options().HelpFile + QStringLiteral("::/Application Dialog Messages/Damaged file.htm")});
        QCOMPARE(readFile(path("damaged.qvn")), damaged);

        if (answer == mrNo) {
            QCOMPARE(doc().fileName(), path("work.qvn"));
            QVERIFY(!doc().isModified());
            QCOMPARE(captions(), WorkCaptions);
            return;
        }
        QCOMPARE(doc().fileName(), Document::Untitled);
        QVERIFY(doc().isModified());
        QCOMPARE(captions(), (QStringList{"A", " a1"}));
        QCOMPARE(form().windowHandle()->title(), QStringLiteral("Kelu - Corvanta / untitled.qvn*"));
        QCOMPARE(doc().notebookCount(), 1);
        QCOMPARE(doc().noteCount(), 1);
        focus("a1");
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("readable"));
        // Save asks where to: the damaged file is never the target.
        form().action("Save1")->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(readFile(path("damaged.qvn")), damaged);
        QVERIFY(doc().isModified());
    }

    // A damaged file of which not one entry could be read has no readable
    // part: it is not offered (an empty untitled document would look as if
    // every note were lost), and the open document stays.
    void aDamagedFileWithNothingReadableIsNotOffered()
    {
        openFile("work.qvn", workFile());
        // The first entry's body claims 50 bytes and 40 are there.
        QByteArray damaged = NotesFileBuilder().note("a1", 0, QByteArray(50, 'b')).bytes();
        damaged.chop(10);
        writeFile(path("nothing.qvn"), damaged);
        m_prompts->openAnswers = {path("nothing.qvn")};
        press(Qt::Key_O, Qt::ControlModifier);

        QCOMPARE(m_log.questions, QStringList());
        QCOMPARE(m_log.messages.size(), 1);
        const QString message = m_log.messages.first();
        for (const QString &part : {path("nothing.qvn"), QStringLiteral("nothing in it could be read"),
                                    QStringLiteral("The open document stays as it was.")})
            QVERIFY2(message.contains(part), qPrintable(message));
        QCOMPARE(doc().fileName(), path("work.qvn"));
        QVERIFY(!doc().isModified());
        QCOMPARE(captions(), WorkCaptions);
        QCOMPARE(readFile(path("nothing.qvn")), damaged);
    }

    // Ctrl+N or Ctrl+O pressed in the tree: the keys that follow are typed
    // into the note shown, never taken by the tree's search.
    void keysAfterNewOrOpenGoIntoTheNote_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shown");
        QTest::newRow("New") << "New"
                             << "Note 1";
        QTest::newRow("Open") << "Open"
                              << "Garden";
    }
    void keysAfterNewOrOpenGoIntoTheNote()
    {
        QFETCH(QString, command);
        QFETCH(QString, shown);
        openFile("work.qvn", workFile());
        // Opened with Garden focused (the last entry first among its siblings).
        writeFile(path("garden.qvn"), NotesFileBuilder(0).notebook("Home", 0).note("Garden", 1).bytes());
        m_prompts->openAnswers = {path("garden.qvn")};
        focus("Work");
        form().vst()->setFocus();
        QTRY_VERIFY(form().vst()->hasFocus());
        press(command == "New" ? Qt::Key_N : Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form().focusedNode(), node(shown));
        QVERIFY(form().controller().isEditing());

        // Letters the tree's search would take to "Home".
        typeKeys(QStringLiteral("Home"));
        QCOMPARE(form().focusedNode(), node(shown));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("Home"));
        QVERIFY(form().rve()->hasFocus());
    }

    // --- saves that fail -------------------------------------------------------

    // Save as to a place that cannot hold the file: the document's own file,
    // its name and its modified state stay, and the message says why.
    void failedSaveAsKeepsEverything_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("target is a folder") << "folder.qvn"
                                            << "is a folder";
        QTest::newRow("folder is a regular file") << "plain.txt/notes.qvn"
                                                  << "does not exist";
        QTest::newRow("folder does not exist") << "missing/notes.qvn"
                                               << "does not exist";
    }
    void failedSaveAsKeepsEverything()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        openFile("work.qvn", workFile());
        QVERIFY(QDir(m_dir.path()).mkdir("folder.qvn"));
        writeFile(path("plain.txt"), "plain text");
        focus("Ideas");
        type(QStringLiteral(" more"));
        m_prompts->saveAnswers = {path(target)};
        form().action("Saveas1")->trigger();

        QCOMPARE(m_log.messages.size(), 1);
        const QString message = m_log.messages.first();
        QVERIFY2(message.contains(path(target)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QCOMPARE(doc().fileName(), path("work.qvn"));
        QVERIFY(doc().isModified());
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" Modified"));
        QCOMPARE(readFile(path("work.qvn")), workFile());
        QCOMPARE(readFile(path("plain.txt")), QByteArray("plain text"));
        QCOMPARE(entriesOf(path("folder.qvn")), QStringList());
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"folder.qvn", "plain.txt", "work.qvn"}));
        // The typed text is still there to be saved elsewhere.
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea more"));
    }

    // A save asked for at the save question that fails stops the command:
    // the document is not given up.
    void failedSaveStopsTheCommandThatAskedForIt_data()
    {
        QTest::addColumn<QString>("command");
        addDocumentCommandRows();
    }
    void failedSaveStopsTheCommandThatAskedForIt()
    {
        QFETCH(QString, command);
        QVERIFY(QDir(m_dir.path()).mkdir("folder.qvn"));
        saveDraftAtTheQuestion(command, path("folder.qvn"));
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.first().contains(path("folder.qvn")), qPrintable(m_log.messages.first()));
        QVERIFY2(m_log.messages.first().contains(QStringLiteral("is a folder")), qPrintable(m_log.messages.first()));
        checkStayed(command, Document::Untitled, QStringList{"Notebook 1", " Note 1"});
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("draft"));
        QCOMPARE(entriesOf(path("folder.qvn")), QStringList());
    }

    // A real full disk under a named document: Save, and the save asked for
    // by New, Open or closing.
    void fullDiskKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "Save";
        addDocumentCommandRows();
    }
    void fullDiskKeepsThePreviousFile()
    {
        QFETCH(QString, command);
        const QString disk = path("disk");
        TinyDisk tiny(disk);
        if (!tiny.mounted())
            QSKIP(qPrintable(QStringLiteral("A small tmpfs cannot be mounted here (%1)").arg(tiny.error())));
        const QString target = disk + QStringLiteral("/work.qvn");
        writeOtherFile();
        openWorkAndTypeALot(disk);
        m_prompts->answers = {mrYes};
        m_prompts->openAnswers = {path("other.qvn")};
        if (command == u"Save")
            form().action("Save1")->trigger();
        else
            runDocumentCommand(command);

        QCOMPARE(m_log.messages.size(), 1);
        checkReason(m_log.messages.first(), target, ENOSPC);
        checkFileAndOlderBakKept(disk, QStringLiteral("work.qvn"), workFile());
        checkStayed(command, target, WorkCaptions);
    }

    // Limits that need a process of their own: the save runs in a forked copy
    // of the window, which reports what it showed.
    void saveFailsInAChild_data()
    {
        QTest::addColumn<bool>("sizeLimit"); // false: another user, read-only folder
        QTest::addColumn<int>("error");
        QTest::newRow("file size limit") << true << int(EFBIG);
        QTest::newRow("read-only folder, as an ordinary user") << false << int(EACCES);
    }
    void saveFailsInAChild()
    {
        QFETCH(bool, sizeLimit);
        QFETCH(int, error);
        QVERIFY(QDir(m_dir.path()).mkdir("box"));
        const QString folder = path("box");
        const QString target = folder + QStringLiteral("/work.qvn");
        openWorkAndTypeALot(folder);
        if (!sizeLimit) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
            QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
        }
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

        const ChildOutcome outcome = runInChild([&](QByteArray &report) {
            if (sizeLimit) {
                if (!limitFileSize(64 * 1024))
                    return ChildSkipped;
            } else {
                if (!leaveRoot())
                    return ChildSkipped;
                if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
                    return ChildSkipped;
            }
            form().action("Save1")->trigger();
            report = m_log.messages.join(QLatin1Char('\n')).toUtf8();
            return doc().isModified() ? 0 : 1;
        });
        if (outcome.code == ChildSkipped)
            QSKIP("This limit cannot be set up here");
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.code, 0); // still modified
        checkReason(QString::fromUtf8(outcome.report), target, error);
        checkFileAndOlderBakKept(folder, QStringLiteral("work.qvn"), workFile());
    }

private:
    Document &doc() { return m_form->controller().document(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList captions() { return captionsOf(doc().tree()); }

    // The text of the in-place name editor, or a null string when none is open.
    QString renameEditorText()
    {
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return editor && form().vst()->isAncestorOf(editor) ? editor->text() : QString();
    }

    // Types at the end of the note shown, as a person would.
    void type(const QString &text)
    {
        QVERIFY(form().controller().isEditing());
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), text);
        QVERIFY(doc().isModified());
    }

    // Characters as typed, one key event each, to whatever has the focus;
    // unlike QTest::keyClicks it takes characters beyond ASCII.
    void typeKeys(const QString &text)
    {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }

    // A key as the user presses it: to whatever has the keyboard focus, so
    // the window's shortcuts and an open rename editor see it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_form.get(), key, modifiers);
    }

    // F10 on the node `name`: a new note page, its offered name kept with
    // Escape. Returns the node focused then, the new page.
    Node *newNotePageAt(const QString &name)
    {
        focus(name);
        press(Qt::Key_F10);
        press(Qt::Key_Escape);
        return form().focusedNode();
    }

    void deleteFocusedNotePage()
    {
        m_prompts->answers = {mrYes};
        form().action("Deleteselectednote1")->trigger();
    }

    // Opens a notes file through the Open command of an unmodified document.
    void openFile(const QString &name, const QByteArray &bytes)
    {
        writeFile(path(name), bytes);
        m_prompts->openAnswers = {path(name)};
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(doc().fileName(), path(name));
        QVERIFY(!doc().isModified());
        m_log = {};
    }

    // other.qvn, what the scripted Open dialog answers: one notebook, Other.
    void writeOtherFile() { writeFile(path("other.qvn"), NotesFileBuilder().notebook("Other", 0).bytes()); }

    // Types a draft into the untitled document and runs `command`, answering
    // Yes at the save question, `saveAnswer` in Save as (empty: cancelled)
    // and other.qvn in Open. The question names the untitled file.
    void saveDraftAtTheQuestion(const QString &command, const QString &saveAnswer)
    {
        writeOtherFile();
        focus("Note 1");
        type(QStringLiteral("draft"));
        m_prompts->answers = {mrYes};
        m_prompts->saveAnswers = {saveAnswer};
        m_prompts->openAnswers = {path("other.qvn")};
        runDocumentCommand(command);

        QCOMPARE(m_log.questions, QStringList{SaveQuestion + QStringLiteral("untitled.qvn")});
    }

    // Opens work.qvn in `folder`, beside an older work.bak, and types into
    // Ideas far more than a 64 KiB limit lets a save write.
    void openWorkAndTypeALot(const QString &folder)
    {
        const QString target = folder + QStringLiteral("/work.qvn");
        writeFileAndOlderBak(folder, QStringLiteral("work.qvn"), workFile());
        m_prompts->openAnswers = {target};
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(doc().fileName(), target);
        m_log = {};

        focus("Ideas");
        type(QStringLiteral("x"));
        form().rve()->textCursor().insertText(QString(200 * 1024, QLatin1Char('f')));
    }

    void runDocumentCommand(const QString &command)
    {
        if (command == u"New")
            form().action("NewCorvantaFile1")->trigger();
        else if (command == u"Open")
            form().action("OpenaCorvantafile1")->trigger();
        else
            form().close();
    }

    // New made the starter document, Open read `opened`, or the window closed.
    void checkWentOn(const QString &command, const QString &opened)
    {
        if (command == u"New") {
            QCOMPARE(doc().fileName(), Document::Untitled);
            QCOMPARE(captions(), (QStringList{"Notebook 1", " Note 1"}));
            QVERIFY(!doc().isModified());
        } else if (command == u"Open") {
            QCOMPARE(m_log.openDialogs.size(), 1);
            QCOMPARE(doc().fileName(), opened);
            QCOMPARE(captions(), QStringList{"Other"});
            QVERIFY(!doc().isModified());
        } else {
            QVERIFY(!form().isVisible());
        }
    }

    // The command stopped: the document, its name and its modified state stay.
    void checkStayed(const QString &command, const QString &fileName, const QStringList &shape)
    {
        QCOMPARE(doc().fileName(), fileName);
        QVERIFY(doc().isModified());
        QCOMPARE(captions(), shape);
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" Modified"));
        if (command == u"Open")
            QCOMPARE(m_log.openDialogs.size(), 0);
        if (command == u"Close")
            QVERIFY(form().isVisible());
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFileCommands)
#include "test_filecommands.moc"
