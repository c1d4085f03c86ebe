// The real file and font dialogs behind the prompts: where they start,
// what a typed name opens, what the font dialog gives back.

#include "dialogs/DialogPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace corvanta;

class TestDialogPrompts : public QObject {
    Q_OBJECT
private slots:
    // A start folder that does not exist opens its nearest existing
    // ancestor, with nothing offered as the name (the dialog would
    // otherwise take the missing folder's last part for a file name).
    void fileDialogsStartInAFolderThatExists_data()
    {
        QTest::addColumn<QString>("asked");    // below the temporary folder
        QTest::addColumn<QString>("expected"); // likewise
        QTest::newRow("existing") << "notes"
                                  << "notes";
        QTest::newRow("missing Documents") << "Documents"
                                           << "";
        QTest::newRow("removed, two deep") << "notes/gone/deeper"
                                           << "notes";
    }
    void fileDialogsStartInAFolderThatExists()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        QTemporaryDir temp;
        QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("notes")));
        const QString root = QDir(temp.path()).canonicalPath();
        FileDialogRequest request;
        request.folder = root + u'/' + asked;
        request.filter = QStringLiteral("Corvanta (*.qvn)");
        DialogPrompts prompts(nullptr);
        for (bool save : {false, true}) {
            QString shownFolder, shownName = QStringLiteral("(no dialog)");
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shownFolder = QDir(dialog->directory()).canonicalPath();
                const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                shownName = name ? name->text() : QString();
                dialog->reject();
            });
            const QString chosen = save ? prompts.saveFileName(request) : prompts.openFileName(request);
            QVERIFY(chosen.isEmpty());
            QCOMPARE(shownFolder, expected.isEmpty() ? root : root + u'/' + expected);
            QCOMPARE(shownName, QString());
        }
    }

    // A save dialog offers the suggested name in its folder, ready to keep.
    void saveDialogOffersTheSuggestedName()
    {
        QTemporaryDir temp;
        FileDialogRequest request{temp.path(), QStringLiteral("All files (*)"), QString(), QStringLiteral("Save"),
                                  QStringLiteral("report.pdf")};
        QString shownName = QStringLiteral("(no dialog)");
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            shownName = name ? name->text() : QString();
            static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        });
        const QString chosen = DialogPrompts(nullptr).saveFileName(request);
        QCOMPARE(shownName, QStringLiteral("report.pdf"));
        QCOMPARE(chosen, QDir(temp.path()).filePath(QStringLiteral("report.pdf")));
    }

    // A name typed without an extension opens the file with the extension
    // added when there is one, else the file as named: a file need not end
    // in .qvn (the command line opens it too).
    void openTakesANameWithoutItsExtension_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: the dialog stays open
        QTest::newRow("no extension") << QStringList{"plainname"} << "plainname"
                                      << "plainname";
        QTest::newRow("the extension added") << QStringList{"notes.qvn"} << "notes"
                                             << "notes.qvn";
        QTest::newRow("both there: the extension first") << QStringList{"notes", "notes.qvn"} << "notes"
                                                         << "notes.qvn";
        QTest::newRow("typed in full") << QStringList{"notes.qvn"} << "notes.qvn"
                                       << "notes.qvn";
        QTest::newRow("neither there") << QStringList{"other"} << "missing"
                                       << "";
    }
    void openTakesANameWithoutItsExtension()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QTemporaryDir temp;
        const QString root = QDir(temp.path()).canonicalPath();
        for (const QString &file : files) {
            QFile f(root + u'/' + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        FileDialogRequest request{root, QStringLiteral("Corvanta files (*.qvn)"), QStringLiteral("qvn"),
                                  QStringLiteral("Open")};
        DialogPrompts prompts(nullptr);
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTest::keyClicks(name, typed);
            // A name that is not there is told in a message box, which goes
            // first; the dialog stays open after it.
            QTimer::singleShot(0, dialog, [&, dialog] {
                QWidget *box = QApplication::activeModalWidget();
                if (box && box != dialog) {
                    QTest::keyClick(box, Qt::Key_Return);
                    stayedOpen = dialog->isVisible();
                    dialog->reject();
                }
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString chosen = prompts.openFileName(request);
        QCOMPARE(chosen, opened.isEmpty() ? QString() : root + u'/' + opened);
        QCOMPARE(stayedOpen, opened.isEmpty());
    }

    // A folder's name typed (it has no extension either) opens the folder
    // in the dialog, which keeps adding the extension to names typed there.
    void openTypedFolderKeepsTheExtension()
    {
        QTemporaryDir temp;
        const QString root = QDir(temp.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("sub")));
        DialogPrompts prompts(nullptr);
        QString shownFolder, suffix;
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Handed in as Enter hands it, without the completion list typing brings up.
            name->setText(QStringLiteral("sub"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            stillOpen = dialog->isVisible();
            shownFolder = QDir(dialog->directory()).canonicalPath();
            suffix = dialog->defaultSuffix();
            dialog->reject();
        });
        const QString chosen = prompts.openFileName(
            {root, QStringLiteral("Corvanta files (*.qvn)"), QStringLiteral("qvn"), QStringLiteral("Open")});
        QVERIFY(chosen.isEmpty());
        QVERIFY(stillOpen);
        QCOMPARE(shownFolder, root + QStringLiteral("/sub"));
        QCOMPARE(suffix, QStringLiteral("qvn"));
    }

    // The font dialog shows a font that is not installed as the one standing
    // in for it; OK with only the size changed keeps the note's font name,
    // while a family the user picks is taken.
    void fontDialogKeepsANameLeftAsItWas_data()
    {
        QTest::addColumn<bool>("pickFamily");
        QTest::newRow("only the size changed") << false;
        QTest::newRow("another family picked") << true;
    }
    void fontDialogKeepsANameLeftAsItWas()
    {
        QFETCH(bool, pickFamily);
        const QString missing = QStringLiteral("Kelu Missing Face");
        QVERIFY(!QFontDatabase::families().contains(missing));
        DialogPrompts prompts(nullptr);
        QString picked;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The size box is the one showing the note's size.
            QLineEdit *size = nullptr;
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                if (edit->text() == QStringLiteral("10"))
                    size = edit;
            if (!size) {
                dialog->reject();
                QFAIL("the dialog shows no size 10");
            }
            if (pickFamily) {
                auto *families = dialog->findChildren<QListView *>().value(0);
                families->setFocus();
                QTest::keyClick(families, Qt::Key_End);
                picked = families->currentIndex().data().toString();
            }
            size->setFocus();
            size->selectAll();
            QTest::keyClicks(size, QStringLiteral("18"));
            QTest::keyClick(size, Qt::Key_Return);
        });
        const std::optional<FontValues> chosen = prompts.chooseFont(FontValues{missing, 10, ffBold, 1, QColor()});
        QVERIFY(chosen);
        QCOMPARE(chosen->Size, 18);
        if (pickFamily) {
            QVERIFY(!picked.isEmpty());
            QCOMPARE(chosen->FontName, picked);
        } else {
            QCOMPARE(chosen->FontName, missing);
            QCOMPARE(chosen->Style, std::uint8_t(ffBold));
        }
    }
};

QTEST_MAIN(TestDialogPrompts)
#include "test_dialogprompts.moc"
