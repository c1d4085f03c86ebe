// The window against files other programs hold or change: a second window
// saving the same file, a write-protected file, a FIFO given to Open, and a
// name that is not valid text.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray sharedFile()
{
    return NotesFileBuilder(-1).notebook("Work", 0).note("Ideas", 1).note("Plans", 1).bytes();
}

// A second window on its own scripted prompts, beside the driver's.
struct SecondWindow {
    ScriptedPrompts::Log log;
    ScriptedPrompts *prompts = nullptr;
    std::unique_ptr<TMainForm> form;

    bool open(const QStringList &arguments)
    {
        form = std::make_unique<TMainForm>(arguments);
        auto owned = std::make_unique<ScriptedPrompts>(&log);
        prompts = owned.get();
        form->setPrompts(std::move(owned));
        return testing::showAndOpen(*form) && QTest::qWaitForWindowActive(form.get());
    }
};

} // namespace

class TestOtherWriters : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        writeFile(path("shared.qvn"), sharedFile());
    }

    void cleanup()
    {
        m_form.reset();
        ::chmod(QFile::encodeName(path("shared.qvn")).constData(), 0644);
        emptyFolder(m_dir.path());
    }

    // Two windows on one file, both save: the first writes, the second
    // merges what the first wrote with its own work and writes both.
    void secondWindowMergesTheFirstsWork()
    {
        QVERIFY(openWindow({path("shared.qvn"), QStringLiteral("nosplash")}));
        SecondWindow second;
        QVERIFY(second.open({path("shared.qvn"), QStringLiteral("nosplash")}));
        addNote(form(), "first");
        form().action("Save1")->trigger();
        QVERIFY(!form().controller().document().isModified());
        addNote(*second.form, "second");
        second.form->action("Save1")->trigger();
        QCOMPARE(second.log.questions, QStringList());
        QCOMPARE(noteNames(path("shared.qvn")), (QStringList{"first", "second"}));
        QVERIFY(!second.form->controller().document().isModified());
        QCOMPARE(m_log.questions, QStringList());
    }

    // Another program put something that is no notes file in its place: the
    // window is asked, and only its answer decides what happens to it.
    void secondWindowIsAskedBeforeOverwriting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced"); // shared.qvn holds the window's notes at the end
        QTest::newRow("cancel") << mrCancel << false;
        QTest::newRow("overwrite") << mrYes << true;
        QTest::newRow("another name") << mrNo << false;
    }
    void secondWindowIsAskedBeforeOverwriting()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        SecondWindow second;
        QVERIFY(second.open({path("shared.qvn"), QStringLiteral("nosplash")}));
        const QByteArray foreign("another program's file");
        writeFile(path("shared.qvn"), foreign);

        addNote(*second.form, "second");
        second.prompts->answers = {answer};
        second.prompts->saveAnswers = {path("mine.qvn")};
        second.form->action("Save1")->trigger();
        QCOMPARE(second.log.questions.size(), 1);
        QVERIFY2(second.log.questions.first().contains(QStringLiteral("changed by another program")),
                 qPrintable(second.log.questions.first()));
        if (replaced)
            QCOMPARE(noteNames(path("shared.qvn")), QStringList{"second"});
        else
            QCOMPARE(readFile(path("shared.qvn")), foreign);
        QCOMPARE(second.form->controller().document().isModified(), answer == mrCancel);
        if (answer == mrNo) {
            QCOMPARE(second.log.saveDialogs.size(), 1);
            QCOMPARE(noteNames(path("mine.qvn")), QStringList{"second"});
            QCOMPARE(second.form->controller().document().fileName(), path("mine.qvn"));
        }
        // Having answered, the window saves its own file again without asking.
        if (answer == mrYes) {
            addNote(*second.form, "third");
            second.form->action("Save1")->trigger();
            QCOMPARE(second.log.questions.size(), 1);
        }
    }

    void writeProtectedFileOffersSaveAs_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("save as") << mrYes;
        QTest::newRow("no") << mrNo;
    }
    void writeProtectedFileOffersSaveAs()
    {
        QFETCH(int, answer);
        QVERIFY(::chmod(QFile::encodeName(path("shared.qvn")).constData(), 0444) == 0);
        QVERIFY(openWindow({path("shared.qvn"), QStringLiteral("nosplash")}));
        addNote(form(), "mine");
        m_prompts->answers = {answer};
        m_prompts->saveAnswers = {path("copy.qvn")};
        form().action("Save1")->trigger();
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions.first().contains(QStringLiteral("write-protected")),
                 qPrintable(m_log.questions.first()));
        QCOMPARE(m_log.messages, QStringList());
        QCOMPARE(readFile(path("shared.qvn")), sharedFile());
        QCOMPARE(m_log.saveDialogs.size(), answer == mrYes ? 1 : 0);
        QCOMPARE(form().controller().document().isModified(), answer != mrYes);
        if (answer == mrYes)
            QCOMPARE(noteNames(path("copy.qvn")), QStringList{"mine"});
    }

    // File > Open and start-up both answer at once for a FIFO with no
    // writer, and keep what they had.
    void fifoIsRefusedAtOnce()
    {
        QVERIFY(::mkfifo(QFile::encodeName(path("pipe.qvn")).constData(), 0600) == 0);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(openWindow({path("pipe.qvn"), QStringLiteral("nosplash")}));
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.first().contains(QStringLiteral("it is a FIFO, not a regular file")),
                 qPrintable(m_log.messages.first()));
        QVERIFY(form().controller().document().isUntitled());

        form().action("NewCorvantaFile1")->trigger();
        m_prompts->openAnswers = {path("shared.qvn"), path("pipe.qvn")};
        form().action("OpenaCorvantafile1")->trigger();
        form().action("OpenaCorvantafile1")->trigger();
        QCOMPARE(m_log.messages.size(), 2);
        QVERIFY2(m_log.messages.last().contains(QStringLiteral("not a regular file")),
                 qPrintable(m_log.messages.last()));
        QCOMPARE(form().controller().document().fileName(), path("shared.qvn"));
        QVERIFY(clock.elapsed() < 30000);
    }

    // A file whose name is not valid text reaches the window only as the
    // decoded name, which names no file: the user hears that the name cannot
    // be read, never that the file is missing, and no document takes its name.
    void nameThatIsNotTextIsExplained()
    {
        const QByteArray native = QFile::encodeName(m_dir.path()) + "/caf\xE9.qvn";
        QFile raw;
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(raw.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        raw.write(sharedFile());
        raw.close();

        QVERIFY(openWindow({QFile::decodeName(native), QStringLiteral("nosplash")}));
        ::unlink(native.constData());
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.first().contains(QStringLiteral("its name holds characters that cannot be read")),
                 qPrintable(m_log.messages.first()));
        QVERIFY(!m_log.messages.first().contains(QStringLiteral("does not exist")));
        QVERIFY(form().controller().document().isUntitled());
    }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Adds a note named `name` to the first notebook, as the Add command does.
    static void addNote(TMainForm &window, const char *name)
    {
        Document &doc = window.controller().document();
        Node *notebook = doc.tree().first();
        Node *note = doc.addNumberedNode(notebook, nkNote);
        doc.rename(note, QString::fromLatin1(name));
        QVERIFY(doc.isModified());
    }

    // The names of the notes a file holds beyond the shared file's own.
    static QStringList noteNames(const QString &file)
    {
        QStringList names;
        readNotesFile(file).tree.forEach([&names](Node *node) {
            const QString name = node->rec.name();
            if (node->rec.Kind == nkNote && name != "Ideas" && name != "Plans")
                names << name;
        });
        return names;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestOtherWriters)
#include "test_otherwriters.moc"
