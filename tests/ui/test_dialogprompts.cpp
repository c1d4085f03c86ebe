// The real file dialogs behind the prompts: where they start.

#include "dialogs/DialogPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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
        QTest::newRow("existing") << "notes" << "notes";
        QTest::newRow("missing Documents") << "Documents" << "";
        QTest::newRow("removed, two deep") << "notes/gone/deeper" << "notes";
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
};

QTEST_MAIN(TestDialogPrompts)
#include "test_dialogprompts.moc"
