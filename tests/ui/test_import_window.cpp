// File > Import... in the window: the dialog, the new notebook added in one
// step, the report, and a bad source or Cancel that changes nothing.

#include "app/MainForm.h"
#include "dialogs/ImportDialog.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

class TestImportWindow : public QObject, private WindowDriver {
    Q_OBJECT

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Real clicks: the File menu's title, then its "Import..." item.
    void clickImport()
    {
        QMenuBar *bar = form().menuBar();
        QAction *file = nullptr;
        for (QAction *item : bar->actions()) {
            if (item->text() == "&File")
                file = item;
        }
        QVERIFY(file && file->menu());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        QMenu *menu = file->menu();
        QTRY_VERIFY(menu->isVisible());
        QAction *import = form().action("Importnotes1");
        QVERIFY(menu->actions().contains(import));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(import).center());
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        writeFile(path("notes.qvn"), NotesFileBuilder(1).notebook("Home", 0).note("Garden", 1).bytes());
        QVERIFY(openWindow({path("notes.qvn"), "nosplash"}));
        QVERIFY(QDir(m_dir.path()).mkpath("Vault/Sub"));
        writeFile(path("Vault/Start.md"), "# Start\n\nGo to [[Later]] or [out](/etc/passwd).\n");
        writeFile(path("Vault/Sub/Later.md"), "- [x] done\n");
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // The folder comes in as one new top-level notebook, the document is
    // modified, and what was left out is told once at the end.
    void importingAFolder()
    {
        m_prompts->importAnswers = {ImportChoice{ImportFormat::Markdown, path("Vault")}};
        clickImport();
        QTRY_COMPARE(topLevel(), QStringList({"Home", "Vault"}));
        QVERIFY(node("Later") && node("Later")->parent()->rec.name() == "Sub");
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(form().controller().document().noteCount(), 3);
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages[0].contains("/etc/passwd"), qPrintable(m_log.messages[0]));
        // The dialog opens again on what was chosen last.
        clickImport();
        QCOMPARE(m_log.importDialogs.size(), 2);
        QCOMPARE(m_log.importDialogs[1].source, path("Vault"));
        QCOMPARE(int(m_log.importDialogs[1].format), int(ImportFormat::Markdown));
    }

    // A source that cannot be imported is told with its name and reason;
    // Cancel in the dialog says nothing. Neither changes the document.
    void nothingChanges_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("not well-formed XML") << false;
        QTest::newRow("dialog cancelled") << true;
    }
    void nothingChanges()
    {
        QFETCH(bool, cancel);
        writeFile(path("broken.ctd"), "<cherrytree><node name=\"a\">");
        if (!cancel)
            m_prompts->importAnswers = {ImportChoice{ImportFormat::CherryTree, path("broken.ctd")}};
        clickImport();
        QTRY_COMPARE(m_log.importDialogs.size(), 1);
        QCOMPARE(topLevel(), QStringList({"Home"}));
        QVERIFY(!form().controller().document().isModified());
        if (cancel) {
            QVERIFY(m_log.messages.isEmpty());
        } else {
            QCOMPARE(m_log.messages.size(), 1);
            QVERIFY2(m_log.messages[0].contains(path("broken.ctd")) && m_log.messages[0].contains("well-formed") &&
                         m_log.messages[0].contains("Nothing was imported."),
                     qPrintable(m_log.messages[0]));
        }
    }

    // The real dialog by keys: the kind picked with the arrow keys, the
    // folder typed, Enter imports; Import waits for a source.
    void theDialogByKeys()
    {
        ImportDialog dialog(ImportChoice{}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *format = dialog.findChild<QComboBox *>("importFormat");
        auto *source = dialog.findChild<QLineEdit *>("importSource");
        QPushButton *import = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == "&Import")
                import = button;
        }
        QVERIFY(format && source && import);
        QVERIFY(!import->isEnabled());
        format->setFocus();
        QTest::keyClick(format, Qt::Key_Down);
        source->setFocus();
        QTest::keyClicks(source, path("Vault"));
        QVERIFY(import->isEnabled());
        QTest::keyClick(source, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.choice().format), int(ImportFormat::Markdown));
        QCOMPARE(dialog.choice().source, path("Vault"));
    }

    // The kinds added later are offered after the first three and reached
    // by keys; Browse asks for a folder for text files and a .ctb file for
    // CherryTree's SQLite documents.
    void theNewKindsByKeys_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("CherryTree SQLite") << 3 << int(ImportFormat::CherryTreeDatabase) << "notes.ctb";
        QTest::newRow("text files") << 4 << int(ImportFormat::Text) << "Texts";
    }
    void theNewKindsByKeys()
    {
        QFETCH(int, downs);
        QFETCH(int, format);
        QFETCH(QString, name);
        ImportDialog dialog(ImportChoice{}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *kind = dialog.findChild<QComboBox *>("importFormat");
        auto *source = dialog.findChild<QLineEdit *>("importSource");
        QVERIFY(kind && source);
        kind->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(kind, Qt::Key_Down);
        source->setFocus();
        QTest::keyClicks(source, path(name));
        QTest::keyClick(source, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.choice().format), format);
        QCOMPARE(dialog.choice().source, path(name));
    }

    // Both labels of the dialog show their letter underlined, not an '&',
    // and Alt with it reaches their box.
    void theLabelsLeadToTheirBoxes()
    {
        ImportDialog dialog(ImportChoice{}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *kind = dialog.findChild<QComboBox *>("importFormat");
        auto *source = dialog.findChild<QLineEdit *>("importSource");
        QVERIFY(kind && source);
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            QVERIFY2(label->buddy(), qPrintable(label->text()));
        kind->setFocus();
        QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), source);
        QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), kind);
    }

    // A folder of text files comes in through the menu as a notebook of
    // notes, its subfolder a notebook inside.
    void importingTextFiles()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("Texts/Inner"));
        writeFile(path("Texts/plan.txt"), "caf\xE9\n");
        writeFile(path("Texts/Inner/todo"), "buy milk\n");
        m_prompts->importAnswers = {ImportChoice{ImportFormat::Text, path("Texts")}};
        clickImport();
        QTRY_COMPARE(topLevel(), QStringList({"Home", "Texts"}));
        QVERIFY(node("plan") && node("plan")->parent()->rec.name() == "Texts");
        QVERIFY(node("todo") && node("todo")->parent()->rec.name() == "Inner");
        QCOMPARE(form().controller().document().noteCount(), 3);
        QVERIFY(m_log.messages.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestImportWindow)
#include "test_import_window.moc"
