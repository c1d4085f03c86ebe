// Nothing a user types is lost: a name still being typed in the rename box,
// and the bytes of notes that were only looked at.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

// A body with formatting of every kind the editor keeps: styles appended to
// the table, all four alignments, separator lines and a picture.
NoteBody richBody()
{
    NoteBody body = NoteBody::fromPlainText(QStringLiteral("x"));
    TextStyle bold = body.styles.at(0);
    bold.set(ffBold, true);
    TextStyle red = bold;
    red.Color = QColor(200, 0, 0);
    red.Size = 14;
    const int boldIndex = body.styles.append(bold);
    const int redIndex = body.styles.append(red);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    body.paragraphs = {
        Paragraph{paLeft, {TextRun{0, QStringLiteral("plain ")}, TextRun{boldIndex, QStringLiteral("bold")}}},
        Paragraph{paCenter, {TextRun{redIndex, QStringLiteral("red centred")}}},
        Paragraph{paRight, {SeparatorLine{3, QColor(0x80, 0x80, 0x80)}}},
        Paragraph{paJustify, {Picture{png, "PNG"}, TextRun{0, QStringLiteral("end")}}},
    };
    return body;
}

} // namespace

class TestKeepWork : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        writeFile(path(),
                  NotesFileBuilder(-1)
                      .notebook("Work", 0)
                      .note("Ideas", 1, bodyOf(QStringLiteral("first idea")))
                      .note("Plain", 1, QByteArray("just text\r\nsecond line"))
                      .note("Rich", 1, encodeBody(richBody()))
                      .bytes());
        QVERIFY(openWindow({path()}));
    }
    void cleanup() { m_form.reset(); }

    // A rename still being typed is part of the document: closing asks about
    // it, and every save writes it, exactly as Enter would have committed it.
    void pendingRenameIsCommittedBeforeAnythingReadsTheNames_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+S") << "Ctrl+S";
        QTest::newRow("close, Yes") << "close";
        QTest::newRow("Save as") << "Save as";
    }
    void pendingRenameIsCommittedBeforeAnythingReadsTheNames()
    {
        QFETCH(QString, how);
        QLineEdit *box = typeNewName(QStringLiteral("Plans"));
        QVERIFY(box);
        QString target = path();
        if (how == u"Ctrl+S") {
            QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        } else if (how == u"close") {
            m_prompts->answers = {mrYes};
            form().close();
            QCOMPARE(m_log.questions.size(), 1); // asked, although nothing else changed
            QVERIFY(!form().isVisible());
        } else {
            target = m_dir.filePath(QStringLiteral("copy.qvn"));
            m_prompts->saveAnswers = {target};
            QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(captionsIn(target), (QStringList{"Work", " Plain", " Plans", " Rich"}));
    }

    // Tab in the rename box commits the name and renames nothing else.
    void tabCommitsTheRenameAndGoesNoFurther()
    {
        QLineEdit *box = typeNewName(QStringLiteral("Aims"));
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!renameBox());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
        QCOMPARE(captions(), (QStringList{"Work", " Aims", " Plain", " Rich"}));
    }

    // Visiting notes and saving keeps their bytes exactly (a plain-text body
    // stays plain text); the caret place is still recorded.
    void notesOnlyLookedAtKeepTheirBytes()
    {
        const LoadedNotes before = readNotesFile(path());
        focus("Plain");
        form().rve()->moveCursor(QTextCursor::End);
        focus("Rich");
        focus("Ideas");
        form().action("Save1")->trigger();
        const LoadedNotes after = readNotesFile(path());
        for (const char *name : {"Plain", "Rich"})
            QCOMPARE(contentOf(after, name), contentOf(before, name));
        QCOMPARE(nodeOf(after, "Plain")->rec.CaretItem, 1);
    }

    // A native body re-encoded after an edit keeps every piece of formatting.
    void editedRichNoteKeepsItsFormatting()
    {
        focus("Rich");
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), QStringLiteral("!"));
        form().action("Save1")->trigger();
        NoteBody expected = richBody();
        std::get<TextRun>(expected.paragraphs[3].items[1]).text += QLatin1Char('!');
        const DecodedBody stored = decodeBody(contentOf(readNotesFile(path()), "Rich"));
        QVERIFY(stored.ok());
        QCOMPARE(stored.body.paragraphs, expected.paragraphs);
        QCOMPARE(stored.body.styles, expected.styles);
    }

private:
    // F2 on Ideas, and `name` typed over its name in the rename box, which
    // stays open; the box, or null when none opened.
    QLineEdit *typeNewName(const QString &name)
    {
        focus("Ideas");
        form().vst()->setFocus();
        QTest::keyClick(form().vst(), Qt::Key_F2);
        QLineEdit *box = renameBox();
        if (box) {
            box->selectAll();
            QTest::keyClicks(box, name);
        }
        return box;
    }
    QString path() const { return m_dir.filePath(QStringLiteral("keep.qvn")); }
    QLineEdit *renameBox() const
    {
        for (QLineEdit *box : form().vst()->findChildren<QLineEdit *>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    TMainForm &form() const { return *m_form; }
    QStringList captions() { return captionsOf(form().controller().document().tree()); }
    static QStringList captionsOf(const NodeTree &tree)
    {
        QStringList names;
        tree.forEachWithDepth(
            [&](Node *node, int depth) { names << QString(depth, QLatin1Char(' ')) + node->rec.name(); });
        return names;
    }
    static QStringList captionsIn(const QString &file) { return captionsOf(readNotesFile(file).tree); }
    static const Node *nodeOf(const LoadedNotes &notes, const char *name)
    {
        const Node *found = nullptr;
        notes.tree.forEach([&](Node *node) {
            if (node->rec.name() == QLatin1String(name))
                found = node;
        });
        return found;
    }
    static QByteArray contentOf(const LoadedNotes &notes, const char *name)
    {
        const Node *node = nodeOf(notes, name);
        return node ? node->Content : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestKeepWork)
#include "test_keepwork.moc"
