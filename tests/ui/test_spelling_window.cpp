// Spelling in the real window: the editor's popup offers suggestions, "Add
// to dictionary" and "Ignore" for a misspelt word, chosen by clicks; the
// word list outlives the window; the settings turn checking off.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "editor/Speller.h"
#include "editor/SpellingMarks.h"
#include "ui/PopupDriver.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace corvanta;
using namespace testing;

class TestSpellingWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

    NoteEditor *rve() { return form().rve(); }
    SpellingMarks &spelling() { return rve()->spelling(); }

    void openNote(const QString &text)
    {
        writeFile(m_file, bookWithPage(text));
        openPageOf(m_file);
    }

    bool marked(int position) { return spelling().misspeltWordAt(position).has_value(); }

    // Right-clicks the character at `position`; the captions of the popup's
    // items down to the second separator (the spelling's suggestions and its
    // two commands when it has them), after clicking the item at `choose` of
    // them (-1: the popup is closed).
    QStringList popupTop(int position, int choose = -1)
    {
        QStringList top;
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        answerPopup(rve()->viewport(), rve()->cursorRect(cursor).center() + QPoint(1, 0), [&](QMenu *menu) {
            QList<QAction *> items;
            int separators = 0;
            for (QAction *item : menu->actions()) {
                if (item->isSeparator() && ++separators == 2)
                    break;
                if (item->isSeparator())
                    continue;
                top << item->text();
                items << item;
            }
            return items.value(choose);
        });
        return top;
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("spelling.qvn"));
        Speller probe;
        if (!probe.setLanguages({}).isEmpty())
            QSKIP("no dictionary for the system's language or English");
    }

    void init() { QFile::remove(Speller::defaultPersonalFile()); }
    void cleanup()
    {
        m_form.reset();
        QFile::remove(Speller::defaultPersonalFile());
    }

    // The misspelt word is marked a moment after the note is shown; the
    // popup's first items are its suggestions, then the dictionary's two;
    // a click on a suggestion puts it in, one undo step, the note changed.
    void suggestionTakenByClick()
    {
        openNote(QStringLiteral("a hous here"));
        QTRY_COMPARE(spelling().marks().size(), size_t(1));
        const QStringList top = popupTop(3, 0);
        QVERIFY(top.size() >= 3);
        QCOMPARE(top.mid(top.size() - 2), (QStringList{"Add to dictionary", "Ignore"}));
        const QString suggestion = top.front();
        QTRY_COMPARE(rve()->document()->toPlainText(), QStringLiteral("a %1 here").arg(suggestion));
        QVERIFY(rve()->isChangedSinceLoad());
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rve()->document()->toPlainText(), QStringLiteral("a hous here"));
        // The spelling items were for that one showing: a right word gets none.
        QCOMPARE(popupTop(0).value(0) == suggestion, false);
    }

    // "Add to dictionary" is kept in the user's word list: the word stays
    // right after the window is made again. "Ignore" lasts for this run.
    void addedWordOutlivesTheWindow()
    {
        openNote(QStringLiteral("the Zorblaxian way of Quuxified hous"));
        QTRY_COMPARE(spelling().marks().size(), size_t(3));
        QVERIFY(marked(6));
        popupTop(6, int(popupTop(6).indexOf(QStringLiteral("Add to dictionary"))));
        QTRY_VERIFY(!marked(6));
        const int ignored = 22;
        QVERIFY(marked(ignored));
        popupTop(ignored, int(popupTop(ignored).indexOf(QStringLiteral("Ignore"))));
        QTRY_VERIFY(!marked(ignored));
        QCOMPARE(spelling().marks().size(), size_t(1));

        QVERIFY(restartWindow(QStringList{m_file, QStringLiteral("nosplash")}));
        focus(QStringLiteral("Page"));
        QTRY_VERIFY(!spelling().marks().empty());
        spelling().checkNow();
        QVERIFY(!marked(6));
        QVERIFY(marked(ignored));
        QVERIFY(marked(34));
    }

    // The setting turns checking off at once; a language without a
    // dictionary is told in the status bar, with no dialog.
    void settingsTurnItOffAndTellAMissingDictionary()
    {
        openNote(QStringLiteral("a hous here"));
        QTRY_COMPARE(spelling().marks().size(), size_t(1));
        m_prompts->settingsAnswers << [](SettingsChoices &choices) { choices.CheckSpelling = false; };
        trigger("Settings1");
        QVERIFY(spelling().marks().empty());
        QVERIFY(popupTop(3).value(0) != QStringLiteral("Add to dictionary"));
        QVERIFY(!popupTop(3).contains(QStringLiteral("Ignore")));

        m_prompts->settingsAnswers << [](SettingsChoices &choices) {
            choices.CheckSpelling = true;
            choices.SpellingLanguages = QStringLiteral("en_US,xx_YY");
        };
        trigger("Settings1");
        QVERIFY(status(StatusPanels::Message).contains(QStringLiteral("xx_YY")));
        QVERIFY(m_log.messages.isEmpty());
        QTRY_COMPARE(spelling().marks().size(), size_t(1));
    }
};

QTEST_MAIN(TestSpellingWindow)
#include "test_spelling_window.moc"
