// Finding and arranging notes in the real window: the search dialog and
// "Find next", the text version, adding a text file as a note page, and
// moving nodes by dragging them in the tree.

#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "app/TextVersionWriter.h"
#include "dialogs/DynaMess.h"
#include "dialogs/HelpRouting.h"
#include "dialogs/SearchForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/TextBackup.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray textOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

// Half of "Hello" bold: a hit must span the two runs.
QByteArray halfBold()
{
    NoteBody body;
    Paragraph p;
    p.items = {TextRun{0, "say Hel"}, TextRun{1, "lo there"}};
    body.paragraphs = {p};
    return encodeBody(body);
}

// Work (collapsed) holds Ideas and Meetings (Monday, Tuesday); Home holds
// Garden; Spare is an empty notebook.
QByteArray sampleFile()
{
    return NotesFileBuilder(1)
        .notebook("Home", 0)
        .note("Garden", 1, textOf("roses and apple trees"))
        .notebook("Spare", 0)
        .notebook("Work", 0, false)
        .note("Ideas", 1, halfBold())
        .notebook("Meetings", 1, false)
        .note("Monday", 2, textOf("apple pie\nAPPLE juice"))
        .note("Tuesday", 2)
        .bytes();
}

QStringList captionsOf(const NodeTree &tree)
{
    QStringList names;
    tree.forEach([&names](Node *node) { names << QString(node->depth(), u' ') + node->rec.name(); });
    return names;
}

// A search dialog's choices as a row of a table.
struct SearchChoicesRow {
    QString text;
    bool matchCase;
    bool wholeWord;
    bool fromCurrent;
    SearchChoices toChoices() const { return {text, matchCase, wholeWord, fromCurrent}; }
};

} // namespace

Q_DECLARE_METATYPE(SearchChoicesRow)

class TestFindAndMove : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        writeFile(path("notes.qvn"), sampleFile());
        QVERIFY(openWindow({path("notes.qvn"), "nosplash"}));
        focus("Garden");
        QVERIFY(!form().controller().document().isModified());
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // --- the search dialog ----------------------------------------------------

    void theDialogAsDesigned()
    {
        TSearchForm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kelu - Corvanta / Text Search"));
        QCOMPARE(dialog.size(), QSize(407, 234));
        QCOMPARE(dialog.font().family(), QStringLiteral("Verdana"));
        QCOMPARE(dialog.findChild<QCheckBox *>("CheckBox1")->text(), QStringLiteral("Case sensitive"));
        QCOMPARE(dialog.findChild<QCheckBox *>("CheckBox2")->text(), QStringLiteral("Whole word only"));
        QCOMPARE(dialog.findChild<QCheckBox *>("CheckBox3")->text(), QStringLiteral("Start from the current note"));
        for (const char *name : {"Button1", "Button3", "MMButton4"}) {
            auto *button = dialog.findChild<QPushButton *>(name);
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
        dialog.setChoices({"word", true, false, true});
        const SearchChoices shown = dialog.choices();
        QCOMPARE(shown.text, QStringLiteral("word"));
        QVERIFY(shown.matchCase && !shown.wholeWord && shown.fromCurrent);

        // Search answers Yes, Close No, the close box Cancel.
        const QList<QPair<const char *, int>> closings{{"Button1", mrYes}, {"Button3", mrNo}, {nullptr, mrCancel}};
        for (const auto &[name, answer] : closings) {
            TSearchForm form;
            form.show();
            if (name)
                form.findChild<QPushButton *>(name)->click();
            else
                form.close();
            QCOMPARE(form.result(), answer);
        }
        dialog.show();
        QCOMPARE(dialog.bandColor(), LightenColor(dialog.palette().color(QPalette::Button), -9));
    }

    void theHelpButtonOpensTheSearchTopic()
    {
        QStringList opened;
        setHelpTopicHandler([&opened](const QString &topic) { opened << topic; });
        TSearchForm dialog;
        dialog.setHelpTopic("help.chm::/Using Corvanta/Searching your notes.htm");
        dialog.findChild<QPushButton *>("MMButton4")->click();
        setHelpTopicHandler({});
        QCOMPARE(opened, QStringList{"help.chm::/Using Corvanta/Searching your notes.htm"});
    }

    // The choices start unchecked and are kept between uses, however the
    // dialog was closed; only Search with a text searches.
    void theChoicesAreKeptBetweenUses()
    {
        m_prompts->searchAnswers = {{{"nothing-here", true, true, true}, mrNo},
                                    {{"", false, true, false}, mrYes},
                                    {{"apple", false, false, false}, mrCancel}};
        for (int i = 0; i < 4; ++i)
            form().action("Search1")->trigger();
        QCOMPARE(m_log.searchDialogs.size(), 4);
        const auto shown = [&](int i) {
            const SearchChoices &c = m_log.searchDialogs[i];
            return QStringList{c.text, QString::number(c.matchCase), QString::number(c.wholeWord),
                               QString::number(c.fromCurrent)};
        };
        QCOMPARE(shown(0), (QStringList{"", "0", "0", "0"}));
        QCOMPARE(shown(1), (QStringList{"nothing-here", "1", "1", "1"}));
        QCOMPARE(shown(2), (QStringList{"", "0", "1", "0"}));
        QCOMPARE(shown(3), (QStringList{"apple", "0", "0", "0"}));
        QCOMPARE(m_log.searchHelpTopics.value(0),
                 form().options().HelpFile + "::/Using Corvanta/Searching your notes.htm");
        // Nothing was searched: the focus and the status bar are as they were.
        QCOMPARE(form().focusedNode(), node("Garden"));
        QVERIFY(!status(StatusPanels::Message).contains("not found"));
    }

    // Where a search lands, and what the editor shows selected.
    void searching_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<SearchChoicesRow>("choices");
        QTest::addColumn<QString>("hitNote"); // empty: nothing found
        QTest::addColumn<QString>("selected");

        QTest::newRow("from the first node, not the focus")
            << "Monday" << SearchChoicesRow{"apple", false, false, false} << "Garden"
            << "apple";
        QTest::newRow("from the current note") << "Ideas" << SearchChoicesRow{"apple", false, false, true} << "Monday"
                                               << "apple";
        QTest::newRow("into a collapsed notebook")
            << "Garden" << SearchChoicesRow{"juice", false, false, false} << "Monday"
            << "juice";
        QTest::newRow("across a change of format")
            << "Garden" << SearchChoicesRow{"HELLO", false, false, false} << "Ideas"
            << "Hello";
        QTest::newRow("case sensitive") << "Ideas" << SearchChoicesRow{"APPLE", true, false, true} << "Monday"
                                        << "APPLE";
        QTest::newRow("whole word") << "Garden" << SearchChoicesRow{"tree", false, true, false} << ""
                                    << "";
        QTest::newRow("no wrap-around") << "Monday" << SearchChoicesRow{"roses", false, false, true} << ""
                                        << "";
        QTest::newRow("found in the focused note")
            << "Monday" << SearchChoicesRow{"juice", false, false, true} << "Monday"
            << "juice";
    }
    void searching()
    {
        QFETCH(QString, focused);
        QFETCH(SearchChoicesRow, choices);
        QFETCH(QString, hitNote);
        QFETCH(QString, selected);

        focus(focused);
        // Typed but not yet stored: the search must see it and must not lose it.
        typeAtStart("typed ");
        const QString typed = form().rve()->toPlainText();
        m_prompts->searchAnswers = {{choices.toChoices(), mrYes}};
        form().action("Search1")->trigger();

        if (hitNote.isEmpty()) {
            QCOMPARE(form().focusedNode(), node(focused));
            QCOMPARE(form().rve()->toPlainText(), typed);
            QCOMPARE(status(StatusPanels::Message), QStringLiteral(" \"%1\" not found").arg(choices.text));
            // The window system activates the window again once the dialog
            // has gone, after the search, and the focus comes back to the
            // editor: the report stays.
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&form(), &activate);
            QFocusEvent focusBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(form().rve(), &focusBack);
            QCOMPARE(status(StatusPanels::Message), QStringLiteral(" \"%1\" not found").arg(choices.text));
            // Whatever is done next in the window refreshes it away.
            QTest::keyClick(form().rve(), Qt::Key_Right, Qt::ShiftModifier);
            QVERIFY(!status(StatusPanels::Message).contains(QStringLiteral("not found")));
        } else {
            QCOMPARE(form().focusedNode(), node(hitNote));
            QCOMPARE(form().rve()->textCursor().selectedText(), selected);
            // Another note comes into sight in the tree, the notebooks
            // above it opened; in the focused one nothing changes there.
            if (hitNote != focused)
                QVERIFY(form().vst()->isShown(form().vst()->currentIndex()));
        }
        QCOMPARE(bodyToPlainText(decodeBody(node(focused)->Content).body), typed);
    }

    // F3 goes on from the last hit through the walk, then says nothing is left.
    void findNextGoesOn()
    {
        focus("Garden");
        m_prompts->searchAnswers = {{{"apple", false, true, false}, mrYes}};
        form().action("Search1")->trigger();
        QStringList hits;
        const auto record = [&] {
            const QTextCursor cursor = form().rve()->textCursor();
            hits << QStringLiteral("%1 %2 %3")
                        .arg(form().focusedNode()->rec.name())
                        .arg(cursor.blockNumber())
                        .arg(cursor.selectedText());
        };
        record();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form().vst(), Qt::Key_F3);
            record();
        }
        QCOMPARE(hits, (QStringList{"Garden 0 apple", "Monday 0 apple", "Monday 1 APPLE"}));
        QTest::keyClick(form().vst(), Qt::Key_F3);
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" \"apple\" not found"));
        QCOMPARE(form().focusedNode(), node("Monday"));
        QCOMPARE(m_log.searchDialogs.size(), 1);
    }

    // A hit in another note takes the keyboard with it: what is typed next
    // replaces the found text, however the search was started.
    void typingReplacesTheHitInAnotherNote()
    {
        focus("Garden");
        m_prompts->searchAnswers = {{{"apple", false, true, false}, mrYes}};
        QTest::keyClick(form().vst(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(form().focusedNode(), node("Monday"));
        QCOMPARE(QApplication::focusWidget(), form().rve());
        QTest::keyClicks(QApplication::focusWidget(), "cherry");
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("cherry pie\nAPPLE juice"));
    }

    // Past the last hit F3 keeps saying so and stays on that hit, however
    // often it is pressed; a new search (Ctrl+F) starts from the top again.
    void findNextPastTheEndStays()
    {
        focus("Garden");
        m_prompts->searchAnswers = {{{"apple", false, true, false}, mrYes}};
        QTest::keyClick(form().vst(), Qt::Key_F, Qt::ControlModifier);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(form().vst(), Qt::Key_F3);
        QCOMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("APPLE"));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(form().vst(), Qt::Key_F3);
            QCOMPARE(status(StatusPanels::Message), QStringLiteral(" \"apple\" not found"));
            QCOMPARE(form().focusedNode(), node("Monday"));
            const QTextCursor cursor = form().rve()->textCursor();
            QCOMPARE(cursor.blockNumber(), 1);
            QCOMPARE(cursor.selectedText(), QStringLiteral("APPLE"));
        }
        m_prompts->searchAnswers = {{{"apple", false, true, false}, mrYes}};
        QTest::keyClick(form().vst(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_log.searchDialogs.size(), 2);
        QCOMPARE(form().focusedNode(), node("Garden"));
        QCOMPARE(form().rve()->textCursor().selectedText(), QStringLiteral("apple"));
    }

    // Escape leaves the search window as its close box does: nothing is
    // searched and what was typed is kept for the next time.
    void escapeClosesTheSearchDialog()
    {
        SearchChoices choices{"kept", true, false, false};
        bool closedByEscape = false;
        QTimer::singleShot(0, [&closedByEscape] {
            auto *dialog = qobject_cast<TSearchForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *box = dialog->findChild<QLineEdit *>("MultiEdit1");
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, " typed");
            QTest::keyClick(box, Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
            if (!closedByEscape)
                dialog->close(); // so the test goes on to report it
        });
        const int answer = ShowSearchForm(choices, QString(), &form());
        QVERIFY(closedByEscape);
        QCOMPARE(answer, int(mrCancel));
        QCOMPARE(choices.text, QStringLiteral("kept typed"));
        QVERIFY(choices.matchCase);
    }

    // Enter searches from the box and from a choice (the keypad's too); on
    // the Close button it is the button's.
    void enterSearches_data()
    {
        QTest::addColumn<QString>("focusOn");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Return in the box") << "MultiEdit1" << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("keypad Enter in the box") << "MultiEdit1" << int(Qt::Key_Enter) << int(mrYes);
        QTest::newRow("Return on a choice") << "CheckBox2" << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("Return on Close") << "Button3" << int(Qt::Key_Return) << int(mrCancel);
    }
    void enterSearches()
    {
        QFETCH(QString, focusOn);
        QFETCH(int, key);
        QFETCH(int, answer);
        SearchChoices choices{"roses", false, false, false};
        bool closedByKey = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TSearchForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *target = dialog->findChild<QWidget *>(focusOn);
            target->setFocus();
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(target, Qt::Key(key), modifiers);
            closedByKey = !dialog->isVisible();
            if (!closedByKey)
                dialog->close(); // answers Cancel
        });
        QCOMPARE(ShowSearchForm(choices, QString(), &form()), answer);
        QCOMPARE(closedByKey, answer == mrYes);
    }

    // --- the text version -----------------------------------------------------

    void theTextVersionBesideTheNotesFile()
    {
        focus("Garden");
        typeAtStart("red ");
        form().action("ToolButton19")->trigger();
        form().controller().textVersions().waitForAll();
        QCOMPARE(m_log.messages, QStringList());
        // The note being edited is written with its latest text, and nothing else changes.
        const QByteArray text = readFile(path("notes.txt"));
        QVERIFY(text.startsWith("Kelu - Corvanta v1.0 - " + QFile::encodeName(path("notes.qvn")) + "\r\n"));
        QVERIFY(text.contains("=====Home\\Garden\\\r\nred roses and apple trees\r\n\r\n"));
        QVERIFY(text.contains("=====Work\\Meetings\\Tuesday\\\r\n\r\n"));
        QCOMPARE(form().focusedNode(), node("Garden"));
        QVERIFY(form().controller().document().isModified());
        // Asked for by name, it says where it went.
        QTRY_VERIFY(form().statusPanels().text(StatusPanels::Message).contains(path("notes.txt")));

        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        renderTextBackup(expected, form().controller().document().tree(), path("notes.qvn"));
        QCOMPARE(text, expected.data());
    }

    void aFailedTextVersionIsReportedAndTheSaveGoesOn()
    {
        form().options().AlwaysExportTxt = true;
        form().options().AlwaysExportPath = path("missing folder");
        focus("Garden");
        typeAtStart("saved ");
        form().action("Save1")->trigger();
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages[0].contains(path("missing folder")), qPrintable(m_log.messages[0]));
        QVERIFY(!form().controller().document().isModified());
        QString saved;
        readNotesFile(path("notes.qvn")).tree.forEach([&saved](Node *n) {
            if (n->rec.name() == "Garden")
                saved = bodyToPlainText(decodeBody(n->Content).body);
        });
        QCOMPARE(saved, QStringLiteral("saved roses and apple trees"));

        // The command says so too.
        form().action("ToolButton19")->trigger();
        QCOMPARE(m_log.messages.size(), 2);
        QVERIFY(m_log.messages[1].contains(path("missing folder")));
    }

    void aSaveWritesTheTextVersionWhenAskedTo()
    {
        form().options().AlwaysExportTxt = true;
        m_prompts->saveAnswers = {path("renamed.qvn")};
        form().action("Saveas1")->trigger();
        form().controller().textVersions().waitForAll();
        QCOMPARE(m_log.messages, QStringList());
        QVERIFY(readFile(path("renamed.txt"))
                    .startsWith("Kelu - Corvanta v1.0 - " + QFile::encodeName(path("renamed.qvn"))));
    }

    // A notes file named as its own text version (notes.txt): Ctrl+S with
    // "text version at every save" saves the notes and says the text version
    // was not written, instead of the version landing on the notes file
    // after the save and leaving plain text there. The notes are on disk by
    // the time the user is told: the message does not hold up the save.
    void aTextVersionNeverTakesThePlaceOfItsNotesFile()
    {
        writeFile(path("notes.txt"), sampleFile());
        QVERIFY(openWindow({path("notes.txt"), "nosplash"}));
        bool savedWhenTold = false;
        m_prompts->onInform = [this, &savedWhenTold](const QString &) {
            savedWhenTold = readFile(path("notes.txt")) != sampleFile();
        };
        form().options().AlwaysExportTxt = true;
        focus("Garden");
        form().rve()->setFocus();
        QTest::keyClicks(form().rve(), "kept ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        form().controller().textVersions().waitForAll();
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(
            m_log.messages[0].contains(QStringLiteral("The text version %1 was not written").arg(path("notes.txt"))) &&
                m_log.messages[0].contains("the notes file"),
            qPrintable(m_log.messages[0]));
        QVERIFY(savedWhenTold);
        m_prompts->onInform = {};
        QVERIFY(!form().controller().document().isModified());
        const LoadedNotes saved = readNotesFile(path("notes.txt"));
        QVERIFY2(!saved.error, qPrintable(saved.error.message));
        QString garden;
        saved.tree.forEach([&garden](Node *n) {
            if (n->rec.name() == "Garden")
                garden = bodyToPlainText(decodeBody(n->Content).body);
        });
        QCOMPARE(garden, QStringLiteral("kept roses and apple trees"));
        QCOMPARE(readFile(path("notes.bak")), sampleFile());
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"notes.bak", "notes.qvn", "notes.txt"}));
    }

    // The text is made while the window waits; the flush to disk and the
    // swap with the previous version end on a worker, and a failure there
    // is told when it is known: at once when the window is idle, before it
    // goes when it is closed.
    void aTextVersionThatCannotTakeItsPlaceIsToldWhenKnown_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("the window idle") << false;
        QTest::newRow("the window closed") << true;
    }
    void aTextVersionThatCannotTakeItsPlaceIsToldWhenKnown()
    {
        QFETCH(bool, closing);
        auto version = std::make_unique<TextBackupWrite>(m_dir.path(), path("notes.qvn"));
        QVERIFY(version->render(form().controller().document().tree()));
        QVERIFY(QDir().mkpath(path("notes.txt"))); // a folder came where the file goes
        form().controller().textVersions().handOver(std::move(version));
        if (closing)
            QVERIFY(form().close());
        else
            QVERIFY(QTest::qWaitFor([&] { return !m_log.messages.isEmpty(); }));
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages[0].contains(path("notes.txt")), qPrintable(m_log.messages[0]));
        QVERIFY(QFileInfo(path("notes.txt")).isDir());
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"notes.qvn", "notes.txt"}));
    }

    // --- adding a text file ---------------------------------------------------

    void addingATextFile_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent"); // empty: the top level

        QTest::newRow("beside a note page in a notebook") << "Garden"
                                                          << "shopping.list.txt"
                                                          << "shopping.list"
                                                          << "Home";
        QTest::newRow("beside a top-level notebook") << "Spare"
                                                     << "plain.txt"
                                                     << "plain"
                                                     << "";
        QTest::newRow("a long name is kept whole")
            << "Garden" << QString(90, u'n') + ".txt" << QString(90, u'n') << "Home";
    }
    void addingATextFile()
    {
        QFETCH(QString, focused);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, parent);

        QVERIFY(form().action("AddatextfiletoCorvanta1")->isVisible());
        const QByteArray bytes("milk\r\nbread\xE9\n");
        writeFile(path(file), bytes);
        focus(focused);
        const int notes = form().controller().document().noteCount();
        m_prompts->openAnswers = {path(file)};
        form().action("AddatextfiletoCorvanta1")->trigger();

        Node *added = node(name);
        QVERIFY(added);
        QCOMPARE(added->parent()->isRoot() ? QString() : added->parent()->rec.name(), parent);
        QCOMPARE(added->Content, bytes);
        QVERIFY(added->rec.isNote());
        QCOMPARE(added->rec.CreatedKind, int(nkNote));
        QCOMPARE(added->rec.Reserved2, 50);
        QCOMPARE(form().controller().document().noteCount(), notes + 1);
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(form().focusedNode(), node(focused));
        QCOMPARE(m_log.openDialogs.last().filter, QStringLiteral("Text files (*.txt)"));
        // Sorted in among its new siblings.
        const Node *siblings = added->parent();
        for (int i = 1; i < siblings->childCount(); ++i)
            QVERIFY(compareNodeNames(siblings->child(i - 1)->rec.nameBytes(), siblings->child(i)->rec.nameBytes()) <=
                    0);

        // It shows its text, and is stored in the note format once edited.
        form().vst()->setCurrentNode(added);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("milk\nbread\u00E9\n"));
        form().rve()->textCursor().insertText("x");
        focus(focused);
        QVERIFY(hasNativeSignature(added->Content));
    }

    // A FIFO without a writer once froze the window, and a link to
    // /dev/zero read without end until memory ran out: both are refused at
    // once, with the reason (an alarm ends the test should the window wait).
    void addingNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: nothing is told
        QTest::newRow("cancelled") << ""
                                   << "missing"
                                   << "";
        QTest::newRow("a file that is not there") << "gone.txt"
                                                  << "missing"
                                                  << "cannot be read";
        QTest::newRow("a folder") << "folder.txt"
                                  << "folder"
                                  << "is a folder";
        QTest::newRow("a FIFO") << "fifo.txt"
                                << "fifo"
                                << "it is a FIFO, not a regular file";
        QTest::newRow("a link to /dev/zero") << "zero.txt"
                                             << "link to /dev/zero"
                                             << "it is a device";
    }
    void addingNothing()
    {
        QFETCH(QString, answer);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString picked = answer.isEmpty() ? answer : testing::makeOddFile(kind, path(answer));
        const QStringList before = captionsOf(form().controller().document().tree());
        m_prompts->openAnswers = {picked};
        ::alarm(10);
        form().action("AddatextfiletoCorvanta1")->trigger();
        ::alarm(0);
        QCOMPARE(captionsOf(form().controller().document().tree()), before);
        QVERIFY(!form().controller().document().isModified());
        QCOMPARE(m_log.messages.size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QVERIFY2(m_log.messages[0].contains(picked) && m_log.messages[0].contains(reason),
                     qPrintable(m_log.messages[0]));
        }
    }

    // --- drag and drop --------------------------------------------------------

    // Drops as the view reports them: the window moves the focused node,
    // sorts, and marks the document modified.
    void drops_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<NotebookTreeView::DropPlace>("place");
        QTest::addColumn<QStringList>("tree"); // empty: unchanged

        using P = NotebookTreeView::DropPlace;
        QTest::newRow("a note page onto a notebook")
            << "Garden"
            << "Spare" << P::On
            << QStringList{"Home", "Spare", " Garden", "Work", " Ideas", " Meetings", "  Monday", "  Tuesday"};
        QTest::newRow("a note page onto a note page")
            << "Garden"
            << "Ideas" << P::On
            << QStringList{"Home", "Spare", "Work", " Ideas", "  Garden", " Meetings", "  Monday", "  Tuesday"};
        QTest::newRow("above a node of another notebook: sorted in")
            << "Garden"
            << "Tuesday" << P::Above
            << QStringList{"Home", "Spare", "Work", " Ideas", " Meetings", "  Garden", "  Monday", "  Tuesday"};
        QTest::newRow("below a top-level node")
            << "Tuesday"
            << "Home" << P::Below
            << QStringList{"Home", " Garden", "Spare", "Tuesday", "Work", " Ideas", " Meetings", "  Monday"};
        QTest::newRow("a notebook into a collapsed notebook")
            << "Home"
            << "Meetings" << P::On
            << QStringList{"Spare", "Work", " Ideas", " Meetings", "  Home", "   Garden", "  Monday", "  Tuesday"};
        QTest::newRow("onto its own sub notebook") << "Work"
                                                   << "Meetings" << P::On << QStringList{};
        QTest::newRow("below its own child") << "Work"
                                             << "Ideas" << P::Below << QStringList{};
        QTest::newRow("onto itself") << "Work"
                                     << "Work" << P::On << QStringList{};
        QTest::newRow("beside a sibling: nothing to move") << "Ideas"
                                                           << "Meetings" << P::Above << QStringList{};
    }
    void drops()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(NotebookTreeView::DropPlace, place);
        QFETCH(QStringList, tree);

        focus(dragged);
        const QStringList before = captionsOf(form().controller().document().tree());
        const int notebooks = form().controller().document().notebookCount();
        const int notes = form().controller().document().noteCount();
        emit form().vst()->nodeDropped(node(dragged), node(target), place);
        QCOMPARE(captionsOf(form().controller().document().tree()), tree.isEmpty() ? before : tree);
        QCOMPARE(form().controller().document().isModified(), !tree.isEmpty());
        QCOMPARE(form().focusedNode(), node(dragged));
        QCOMPARE(form().controller().document().notebookCount(), notebooks);
        QCOMPARE(form().controller().document().noteCount(), notes);
        if (!tree.isEmpty())
            QVERIFY(form().windowTitle().contains(" Modified") || status(StatusPanels::Message).contains("Modified"));
    }

    // While dragging: the target row is painted teal, a drop into the
    // dragged node's own subtree shows no drop cursor and no target, a
    // collapsed notebook opens when the mouse rests on it.
    void whileDragging()
    {
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        focus("Home");
        view->expand(indexOf("Work"));
        QVERIFY(!view->isExpanded(indexOf("Meetings")));
        focus("Work");

        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Work"));
        QTest::mouseMove(viewport, centreOf("Work") + QPoint(0, QApplication::startDragDistance() + 2));
        QVERIFY(view->isDragging());
        QCOMPARE(form().focusedNode(), node("Work"));

        QTest::mouseMove(viewport, centreOf("Ideas"));
        QVERIFY(!view->dropTarget().isValid());
        QCOMPARE(viewport->cursor().shape(), Qt::ForbiddenCursor);

        QTest::mouseMove(viewport, centreOf("Spare"));
        QCOMPARE(view->dropTarget(), indexOf("Spare"));
        QCOMPARE(view->dropPlace(), NotebookTreeView::DropPlace::On);
        QCOMPARE(viewport->cursor().shape(), Qt::DragMoveCursor);
        const QRect spare = view->visualRect(indexOf("Spare"));
        QCOMPARE(viewport->grab().toImage().pixelColor(viewport->width() - 3, spare.center().y()),
                 NotebookTreeView::DropTargetColor);
        QTest::mouseMove(viewport, QPoint(spare.center().x(), spare.top() + 1));
        QCOMPARE(view->dropPlace(), NotebookTreeView::DropPlace::Above);
        QTest::mouseMove(viewport, QPoint(spare.center().x(), spare.bottom()));
        QCOMPARE(view->dropPlace(), NotebookTreeView::DropPlace::Below);

        // Resting on a collapsed notebook of its own subtree opens it, but
        // still offers no drop.
        QTest::mouseMove(viewport, centreOf("Meetings"));
        QTRY_VERIFY_WITH_TIMEOUT(view->isExpanded(indexOf("Meetings")), 3000);
        QVERIFY(!view->dropTarget().isValid());

        // Released there: nothing moves, nothing is modified.
        const QStringList before = captionsOf(form().controller().document().tree());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf("Meetings"));
        QVERIFY(!view->isDragging());
        QCOMPARE(captionsOf(form().controller().document().tree()), before);
        QVERIFY(!form().controller().document().isModified());
        QCOMPARE(form().focusedNode(), node("Work"));
    }

    // A real drag with the mouse: press on a note page, move onto a notebook,
    // release; then save and read the file back.
    void aRealMouseDragMovesAndIsSaved()
    {
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Garden"));
        QCOMPARE(form().focusedNode(), node("Garden"));
        // Moving within the start distance neither drags nor takes the focus along.
        QTest::mouseMove(viewport, centreOf("Garden") + QPoint(0, 3));
        QVERIFY(!view->isDragging());
        QTest::mouseMove(viewport, centreOf("Spare") + QPoint(1, 0));
        QTest::mouseMove(viewport, centreOf("Spare"));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf("Spare"));

        QCOMPARE(node("Garden")->parent(), node("Spare"));
        QVERIFY(form().controller().document().isModified());
        QVERIFY(status(StatusPanels::Message).contains("Modified") || form().windowTitle().contains("Modified"));
        QCOMPARE(form().focusedNode(), node("Garden"));

        form().action("Save1")->trigger();
        QVERIFY(!form().controller().document().isModified());
        const LoadedNotes saved = readNotesFile(path("notes.qvn"));
        QCOMPARE(captionsOf(saved.tree),
                 (QStringList{"Home", "Spare", " Garden", "Work", " Ideas", " Meetings", "  Monday", "  Tuesday"}));
    }

    // A notebook stored open inside a closed one shows open as soon as it
    // comes into sight: when the notebook above is opened by keys, or when a
    // drop moves it out.
    void aStoredOpenNotebookOpensWhenItComesIntoSight_data()
    {
        QTest::addColumn<bool>("byDrop");
        QTest::newRow("the notebook above opened by keys") << false;
        QTest::newRow("moved out by a drop") << true;
    }
    void aStoredOpenNotebookOpensWhenItComesIntoSight()
    {
        QFETCH(bool, byDrop);
        writeFile(path("nested.qvn"),
                  NotesFileBuilder(0)
                      .notebook("Closed", 0, false)
                      .notebook("Open", 1, true)
                      .note("Inside", 2)
                      .notebook("Top", 0)
                      .note("Last", 1)
                      .bytes());
        QVERIFY(openWindow({path("nested.qvn"), "nosplash"}));
        NotebookTreeView *view = form().vst();
        QVERIFY(!view->isExpanded(indexOf("Closed")));
        if (byDrop) {
            focus("Open");
            emit view->nodeDropped(node("Open"), node("Top"), NotebookTreeView::DropPlace::Below);
        } else {
            focus("Closed");
            QTest::keyClick(view, Qt::Key_Right);
            QVERIFY(view->isExpanded(indexOf("Closed")));
        }
        QVERIFY(view->isExpanded(indexOf("Open")));
        QVERIFY(view->isShown(indexOf("Inside")));
        QVERIFY(node("Open")->expanded);
    }

    // Escape ends a drag without a drop; so does releasing over the empty part of the tree.
    void dragsThatDropNothing()
    {
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        const QStringList before = captionsOf(form().controller().document().tree());
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Garden"));
        QTest::mouseMove(viewport, centreOf("Spare"));
        QVERIFY(view->isDragging());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->isDragging());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf("Spare"));

        const QPoint empty(5, viewport->height() - 5);
        QVERIFY(!view->indexAt(empty).isValid());
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Garden"));
        QTest::mouseMove(viewport, empty - QPoint(0, 20));
        QTest::mouseMove(viewport, empty);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, empty);
        QCOMPARE(captionsOf(form().controller().document().tree()), before);
        QVERIFY(!form().controller().document().isModified());
    }

    // Above, on and below put the node under different parents, so each
    // looks different at a glance: on fills the target's row, above and
    // below are a line between two rows that starts at the target's level.
    void dropMarksDiffer_data()
    {
        QTest::addColumn<NotebookTreeView::DropPlace>("place");
        QTest::newRow("above") << NotebookTreeView::DropPlace::Above;
        QTest::newRow("on") << NotebookTreeView::DropPlace::On;
        QTest::newRow("below") << NotebookTreeView::DropPlace::Below;
    }
    void dropMarksDiffer()
    {
        QFETCH(NotebookTreeView::DropPlace, place);
        using P = NotebookTreeView::DropPlace;
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        const QRect spare = view->visualRect(indexOf("Spare"));
        const int y = place == P::Above ? spare.top() + 1 : place == P::Below ? spare.bottom() : spare.center().y();
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Garden"));
        QTest::mouseMove(viewport, QPoint(spare.center().x(), y - 1));
        QTest::mouseMove(viewport, QPoint(spare.center().x(), y));
        QCOMPARE(view->dropTarget(), indexOf("Spare"));
        QCOMPARE(view->dropPlace(), place);

        const QImage image = viewport->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto teal = [&](int x, int y) {
            return image.pixelColor(QPoint(x, y) * ratio) == NotebookTreeView::DropTargetColor;
        };
        const int right = viewport->width() - 3;
        QCOMPARE(teal(right, spare.center().y()), place == P::On);
        if (place == P::On) {
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(spare.center().x(), y));
            QCOMPARE(node("Garden")->parent(), node("Spare"));
            return;
        }
        // Astride the edge the two rows share, from the target's level on:
        // not from the tree's left edge, where a line would mean the top.
        const int between = place == P::Above ? spare.top() : spare.bottom() + 1;
        QVERIFY(teal(right, between - 1) && teal(right, between));
        QVERIFY(teal(spare.left() + 8, between));
        QVERIFY(!teal(1, between));
        QVERIFY(!teal(right, between - 4) && !teal(right, between + 3));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(spare.center().x(), y));
        QCOMPARE(node("Garden")->parent(), form().controller().document().tree().root());
    }

    // A note page dragged out of the only notebook, which is then deleted:
    // with no notebook left to focus, "Add a new notebook" still adds one at
    // the top level, with nothing focused and with a note page focused.
    void withoutANotebookANewOneGoesToTheTop_data()
    {
        QTest::addColumn<bool>("noteFocused");
        QTest::newRow("nothing focused") << false;
        QTest::newRow("a note page focused") << true;
    }
    void withoutANotebookANewOneGoesToTheTop()
    {
        QFETCH(bool, noteFocused);
        NotebookTreeView *view = form().vst();
        QWidget *viewport = view->viewport();
        form().action("NewCorvantaFile1")->trigger();
        QCOMPARE(captionsOf(form().controller().document().tree()), (QStringList{"Notebook 1", " Note 1"}));
        const QRect notebook = view->visualRect(indexOf("Notebook 1"));
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf("Note 1"));
        QTest::mouseMove(viewport, QPoint(notebook.center().x(), notebook.top() + 2));
        QTest::mouseMove(viewport, QPoint(notebook.center().x(), notebook.top() + 1));
        QCOMPARE(view->dropPlace(), NotebookTreeView::DropPlace::Above);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(notebook.center().x(), notebook.top() + 1));
        QCOMPARE(topLevel(), (QStringList{"Note 1", "Notebook 1"}));

        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Notebook 1"));
        QCOMPARE(form().focusedNode(), node("Notebook 1"));
        m_prompts->answers = {mrYes};
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(topLevel(), QStringList{"Note 1"});
        QCOMPARE(form().focusedNode(), nullptr);
        if (noteFocused) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Note 1"));
            QCOMPARE(form().focusedNode(), node("Note 1"));
        }
        checkEnabled({"Addanewfolder1", "ToolButton3", "Addanewfolder2"}, true);
        checkEnabled({"Addanewsubfolder1", "ToolButton4"}, false);

        QToolButton *button = toolButtonOf("ToolButton3");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(topLevel(), (QStringList{"Note 1", "Notebook 1"}));
        QCOMPARE(form().focusedNode(), node("Notebook 1"));
        auto *renameBox = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(renameBox && view->isAncestorOf(renameBox));
        QCOMPARE(renameBox->text(), QStringLiteral("Notebook 1"));
    }

private:
    QToolButton *toolButtonOf(const char *command)
    {
        for (QToolButton *button : form().findChildren<QToolButton *>()) {
            if (button->defaultAction() == form().action(QString::fromLatin1(command)) && button->isVisible())
                return button;
        }
        return nullptr;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QModelIndex indexOf(const QString &name) { return form().controller().treeModel().indexOf(node(name)); }
    QPoint centreOf(const QString &name) { return form().vst()->visualRect(indexOf(name)).center(); }
    void typeAtStart(const QString &text)
    {
        QTextCursor cursor = form().rve()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(text);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFindAndMove)
#include "test_findandmove.moc"
