/*
 * Drives the real main window through the life of a file attached to a note, and checks both the
 * note's body and what the user was told. Each test writes a new notes file, opens its page, then
 * adds files by synthetic drop events or by the menu with a scripted file dialog. Results are read
 * back from the editor's body, from the prompts' log and from the list of addresses handed to the
 * opener. Scripted answers must be queued before the command that asks for them, and after the
 * window is opened, since each window gets new prompts and an empty log.
 */
#include "app/MainForm.h"
#include "app/CommandTable.h"
#include "contracts/MessageKind.h"
#include "dialogs/ExternalAddress.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "ImageBytes.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

using namespace corvanta;
using namespace testing;

namespace {

// The note's attachments, in order.
std::vector<Attachment> attachmentsOf(const NoteBody &body)
{
    // Walks paragraphs and their items in document order and returns copies, so a result stays
    // valid after the note is edited or its window is closed.
    std::vector<Attachment> found;
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const BodyItem &item : paragraph.items) {
            if (const auto *attached = std::get_if<Attachment>(&item))
                found.push_back(*attached);
        }
    }
    return found;
}

int picturesIn(const NoteBody &body)
{
    int count = 0;
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const BodyItem &item : paragraph.items)
            count += std::holds_alternative<Picture>(item) ? 1 : 0;
    }
    return count;
}

// Bytes no text reader would keep: NUL, invalid UTF-8, CR LF.
QByteArray binaryBytes(int size)
{
    // The bytes start uninitialised because the loop sets each of them. The pattern is the same on
    // every run: index 0 gives 0, index 1 gives 7919 >> 3 = 989, kept as its low byte 221. The
    // unsigned type matters, as 300000 * 7919 is beyond the range of int.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((quint32(i) * 7919u) >> 3);
    // The length is given because the NUL in the middle would otherwise end the literal. The
    // result is 8 bytes longer than `size`: binaryBytes(2000) returns 2008.
    return bytes.prepend(QByteArray("%PDF\0\xff\r\n", 8));
}

} // namespace

// Attached files in the real window: dropped from the file manager, attached
// from the menu, shown, saved with the note, opened and saved out.
class TestAttachmentsWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One path shared by the tests; openNotes() writes it anew, so what one test saved is not seen
    // by the next.
    QString m_file;
    // The addresses the opener was asked for, in order; emptied before each test.
    QList<QUrl> m_opened;
    bool m_openerTakes = true; // whether the desktop has a program for what is opened

    NoteEditor *rve() { return form().rve(); }

    // Writes into the class's temporary directory and returns the full path.
    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    // The page reads "before after", so position 6, where most tests drop, lies between "before"
    // and the space. The file has to be written before the window opens on it.
    void openNotes()
    {
        writeFile(m_file,
                  NotesFileBuilder(-1)
                      .notebook("Book", 0)
                      .note("Page", 1, encodeBody(NoteBody::fromPlainText(QStringLiteral("before after"))))
                      .bytes());
        openPageOf(m_file);
    }

    // Files dragged from the file manager and let go over the character at
    // `position`, as the window gets them: enter, move, drop.
    void dropFiles(const QStringList &paths, int position)
    {
        // The events carry a pointer to this object, not a copy. It outlives them because
        // sendEvent() delivers each one before it returns.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // A file manager offers the paths as text as well.
        data.setText(paths.join(u'\n'));
        // A cursor of its own finds the place on screen without moving the editor's caret.
        // cursorRect() answers in viewport coordinates, which is why the events go to the viewport
        // and not to the editor.
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        const QPoint at = rve()->cursorRect(cursor).center();
        QWidget *target = rve()->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // Acceptance is checked at each stage because a real drag delivers no drop where the enter
        // or move was refused.
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }

    // The document position of the first attachment of the note shown.
    int firstAttachment()
    {
        // attachmentAt() is negative where there is no attachment. The result is -1 when the note
        // has none, which callers must rule out before using it as a position.
        for (int i = 0; i < rve()->document()->characterCount(); ++i) {
            if (rve()->attachmentAt(i) >= 0)
                return i;
        }
        return -1;
    }

    void putCaretAt(int position)
    {
        // textCursor() returns a copy, so the move has no effect until the cursor is set back.
        QTextCursor cursor = rve()->textCursor();
        cursor.setPosition(position);
        rve()->setTextCursor(cursor);
    }

    void doubleClickAttachment()
    {
        const int at = firstAttachment();
        QVERIFY(at >= 0);
        QTextCursor cursor(rve()->document());
        cursor.setPosition(at);
        // The caret rectangle at this position is at the attachment's leading edge; 12 pixels to
        // the right puts the click on the attachment itself.
        const QPoint point = rve()->cursorRect(cursor).center() + QPoint(12, 0);
        QTest::mouseDClick(rve()->viewport(), Qt::LeftButton, {}, point);
    }

    // The editor's popup at the character at `position`, closed at once;
    // whether it offered the attachment's commands.
    bool popupOffersAttachment(int position)
    {
        // Set up before the event is sent: a menu that runs its own event loop keeps sendEvent()
        // from returning until something closes it.
        QTimer::singleShot(50, this, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        const QPoint at = rve()->cursorRect(cursor).center() + QPoint(3, 0);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, rve()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(rve()->viewport(), &click);
        // The actions are read after the menu has closed, so they must keep the visibility they
        // were given for it. The answer is true when all three are visible; false means that at
        // least one was hidden, not that each was.
        const bool open = form().action(QStringLiteral("Openattachment1"))->isVisible();
        const bool others = form().action(QStringLiteral("Saveattachmentas1"))->isVisible() &&
            form().action(QStringLiteral("Renameattachment1"))->isVisible();
        return open && others;
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("attach.qvn"));
        // Stays in place for the whole run and starts no program. Its answer follows
        // m_openerTakes, so a test can play a desktop that has no program for the file.
        setAddressOpener([this](const QUrl &url) {
            m_opened << url;
            return m_openerTakes;
        });
    }
    // The opener refers to this object, so it is removed before the object is destroyed.
    void cleanupTestCase() { setAddressOpener({}); }
    // The opener outlives the single test, so what it recorded and how it answers are put back
    // here.
    void init()
    {
        m_opened.clear();
        m_openerTakes = true;
    }
    void cleanup() { m_form.reset(); }

    void aDroppedFileIsKeptExactlyThroughSaveAndReopen()
    {
        openNotes();
        const QByteArray bytes = binaryBytes(300000);
        dropFiles({makeFile(QStringLiteral("report.pdf"), bytes)}, 6);
        // No message means that nothing was refused.
        QCOMPARE(m_log.messages, QStringList());
        std::vector<Attachment> attached = attachmentsOf(rve()->body());
        QCOMPARE(attached.size(), size_t(1));
        QCOMPARE(attached[0].name, QStringLiteral("report.pdf"));
        QVERIFY(attached[0].data == bytes);
        QVERIFY(form().controller().document().isModified());

        form().action(QStringLiteral("Save1"))->trigger();
        QVERIFY(!form().controller().document().isModified());
        // Destroying the window before opening the file again makes sure that the attachment below
        // was read from disk. The new window also comes with new prompts and an empty log, so the
        // save answer is queued after this point.
        m_form.reset();
        openPageOf(m_file);
        attached = attachmentsOf(rve()->body());
        QCOMPARE(attached.size(), size_t(1));
        QVERIFY(attached[0].data == bytes);

        // Saved out where the user chooses, under its own name at first. (A
        // large note is put into the editor after the window has shown it.)
        QTRY_VERIFY(!rve()->isLoading());
        // Saving acts on the attachment at the caret, and its position can be found only once the
        // editor holds the note.
        putCaretAt(firstAttachment());
        const QString out = m_dir.filePath(QStringLiteral("saved out.pdf"));
        m_prompts->saveAnswers << out;
        form().action(QStringLiteral("Saveattachmentas1"))->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(m_log.saveDialogs.at(0).fileName, QStringLiteral("report.pdf"));
        QCOMPARE(m_log.messages, QStringList());
        QVERIFY(readFile(out) == bytes);
    }

    void aDroppedPictureIsAPictureAndAFolderIsRefused()
    {
        openNotes();
        const QString picture = makeFile(QStringLiteral("photo.png"), imageBytes(QSize(8, 6), Qt::red, "PNG"));
        const QString folder = m_dir.filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(folder));
        // Both paths travel in one drop: the folder's refusal gives one message and does not keep
        // the picture out.
        dropFiles({picture, folder}, 6);
        QCOMPARE(picturesIn(rve()->body()), 1);
        QVERIFY(attachmentsOf(rve()->body()).empty());
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.at(0).contains(QDir::toNativeSeparators(folder) + QStringLiteral(" is a folder")),
                 qPrintable(m_log.messages.at(0)));
    }

    void aFileTooLargeForTheNoteIsRefusedWithTheLimit()
    {
        openNotes();
        // As though the note were nearly full: a little room left.
        form().insertions().setNoteLimit(encodedBodySize(rve()->body()) + 500);
        // 2008 bytes are dropped where the limit leaves room for 500 more.
        dropFiles({makeFile(QStringLiteral("big.bin"), binaryBytes(2000))}, 6);
        QVERIFY(attachmentsOf(rve()->body()).empty());
        QCOMPARE(m_log.messages.size(), 1);
        const QString message = m_log.messages.at(0);
        QVERIFY2(message.contains(QStringLiteral("too large")), qPrintable(message));
        // The figure expected is notesfile::MaxBodySize in the user's number format, not the
        // lowered limit set above.
        QVERIFY2(message.contains(QLocale().toString(notesfile::MaxBodySize)), qPrintable(message));
        // The same file fits once there is room.
        form().insertions().setNoteLimit(notesfile::MaxBodySize);
        dropFiles({m_dir.filePath(QStringLiteral("big.bin"))}, 6);
        QCOMPARE(attachmentsOf(rve()->body()).size(), size_t(1));
    }

    void attachFileFromTheMenuAndOpenItByDoubleClick()
    {
        openNotes();
        const QByteArray bytes("meeting at noon\n");
        m_prompts->openAnswers << makeFile(QStringLiteral("notes.txt"), bytes);
        form().action(QStringLiteral("Attachfile1"))->trigger();
        QCOMPARE(attachmentsOf(rve()->body()).size(), size_t(1));
        doubleClickAttachment();
        // A text file is opened without a question, unlike the script in the next test.
        QCOMPARE(m_log.questions, QStringList());
        QCOMPARE(m_opened.size(), 1);
        // What is opened is a copy in the temporary directory that keeps the attachment's name and
        // bytes.
        const QString copy = m_opened.at(0).toLocalFile();
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("notes.txt"));
        QVERIFY(copy.startsWith(QDir::tempPath()));
        QCOMPARE(readFile(copy), bytes);
        // The popup offers the attachment's commands at an attachment only.
        QVERIFY(!popupOffersAttachment(rve()->document()->characterCount() - 1));
        QVERIFY(popupOffersAttachment(firstAttachment()));
    }

    void aScriptIsOpenedOnlyOnceTheUserAgrees()
    {
        openNotes();
        dropFiles({makeFile(QStringLiteral("setup.sh"), QByteArray("#!/bin/sh\necho hi\n"))}, 6);
        m_prompts->answers << mrNo;
        doubleClickAttachment();
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions.at(0).contains(QStringLiteral("setup.sh")), qPrintable(m_log.questions.at(0)));
        QVERIFY(m_opened.isEmpty());
        // The second try goes through the menu command and is asked about again: the earlier No is
        // not remembered, and both ways of opening ask first.
        m_prompts->answers << mrYes;
        putCaretAt(firstAttachment());
        form().action(QStringLiteral("Openattachment1"))->trigger();
        QCOMPARE(m_log.questions.size(), 2);
        QCOMPARE(m_opened.size(), 1);
    }

    void renameIsOneUndoStep()
    {
        openNotes();
        dropFiles({makeFile(QStringLiteral("draft.odt"), QByteArray("PK"))}, 6);
        putCaretAt(firstAttachment());
        m_prompts->nameAnswers << QStringLiteral("final.odt");
        form().action(QStringLiteral("Renameattachment1"))->trigger();
        QCOMPARE(m_log.attachmentNames, QStringList({"draft.odt"}));
        QCOMPARE(attachmentsOf(rve()->body()).at(0).name, QStringLiteral("final.odt"));
        QCOMPARE(attachmentsOf(rve()->body()).at(0).data, QByteArray("PK"));
        // A single undo must bring the old name back and leave the attachment in the note; if it
        // also took back the drop, there would be no first attachment to read.
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(attachmentsOf(rve()->body()).at(0).name, QStringLiteral("draft.odt"));
    }

    // With no program for the file's kind the notice names the file and
    // says so, rather than blaming a web browser.
    void anAttachmentNoProgramOpensSaysSo()
    {
        openNotes();
        m_openerTakes = false;
        m_prompts->openAnswers << makeFile(QStringLiteral("plan.xyz"), QByteArray("plan"));
        form().action(QStringLiteral("Attachfile1"))->trigger();
        doubleClickAttachment();
        QCOMPARE(m_opened.size(), 1);
        // No waiting is needed, as the opener answers at once and the notice is there when the
        // double click returns.
        const auto *notice = form().findChild<QDialog *>(QStringLiteral("AddressNotice"));
        QVERIFY(notice);
        const QString reason = notice->findChild<QLabel *>(QStringLiteral("Reason"))->text();
        QVERIFY2(reason.contains(QStringLiteral("\"plan.xyz\"")), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("no program is set")), qPrintable(reason));
        QVERIFY2(!reason.contains(QStringLiteral("browser")), qPrintable(reason));
        QCOMPARE(notice->findChild<QLineEdit *>(QStringLiteral("Address"))->text(),
                 QDir::toNativeSeparators(m_opened.at(0).toLocalFile()));
    }

    void copyingAnAttachmentKeepsIt()
    {
        openNotes();
        const QByteArray bytes = binaryBytes(1000);
        // Dropped at position 0, the original comes before the text, so the pasted one is the
        // second in document order.
        dropFiles({makeFile(QStringLiteral("data.bin"), bytes)}, 0);
        QTest::keyClick(rve(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(rve(), Qt::Key_C, Qt::ControlModifier);
        // Moving to the end also clears the selection; without it the paste would replace the
        // whole note and leave one attachment instead of two.
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
        const std::vector<Attachment> attached = attachmentsOf(rve()->body());
        QCOMPARE(attached.size(), size_t(2));
        QVERIFY(attached[1].data == bytes);
        QCOMPARE(attached[1].name, QStringLiteral("data.bin"));
    }
};

QTEST_MAIN(TestAttachmentsWindow)
#include "test_attachments_window.moc"
