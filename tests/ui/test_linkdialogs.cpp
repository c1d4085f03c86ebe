// The link dialogs by keys, as a person fills them in.
#include "dialogs/LinkDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

using namespace corvanta;

// Shows NoteFinder and PictureSizeDialog on their own, without the main window, sends them key
// presses, and reads the answers back through chosen() and size().
class TestLinkDialogs : public QObject {
    Q_OBJECT
private slots:
    void theNoteFinderNarrowsAsTheNameIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("chosen");
        QTest::newRow("nothing typed") << "" << 0 << QStringList({"Work / Plan", "Work / Minutes", "Home / Plants"})
                                       << 0;
        // `chosen` counts in the full list given to the finder, not in the narrowed one: PLAN
        // leaves entries 0 and 2, one Down goes to the second row shown, and the answer is 2.
        QTest::newRow("any case") << "PLAN" << 1 << QStringList({"Work / Plan", "Home / Plants"}) << 2;
        QTest::newRow("the notebook's name") << "home" << 0 << QStringList({"Home / Plants"}) << 2;
        // With nothing found chosen() is -1, yet Return still accepts the dialog, so Accepted
        // alone does not mean that a note was chosen.
        QTest::newRow("nothing found") << "zebra" << 0 << QStringList() << -1;
    }

    void theNoteFinderNarrowsAsTheNameIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QStringList, listed);
        QFETCH(int, chosen);
        NoteFinder finder({"Work / Plan", "Work / Minutes", "Home / Plants"});
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        finder.nameBox()->setFocus();
        QTest::keyClicks(finder.nameBox(), typed);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(finder.nameBox(), Qt::Key_Down);
        QStringList shown;
        for (int i = 0; i < finder.list()->count(); ++i)
            shown << finder.list()->item(i)->text();
        QCOMPARE(shown, listed);
        QCOMPARE(finder.chosen(), chosen);
        QTest::keyClick(finder.nameBox(), Qt::Key_Return);
        QCOMPARE(finder.result(), int(QDialog::Accepted));
    }

    void thePictureSizeKeepsItsProportionsWhenAsked()
    {
        // An invalid first size makes the dialog start from the second one, 200 by 100, which sets
        // the ratio of 2 to 1.
        PictureSizeDialog dialog(QSize(), QSize(200, 100));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.size(), QSize(200, 100));
        // Selecting all first makes the typed digits replace the old number instead of joining it.
        dialog.widthBox()->selectAll();
        QTest::keyClicks(dialog.widthBox(), "50");
        QCOMPARE(dialog.size(), QSize(50, 25));
        dialog.heightBox()->selectAll();
        QTest::keyClicks(dialog.heightBox(), "300");
        // A new height drives the width as well: 300 * 200 / 100 = 600.
        QCOMPARE(dialog.size(), QSize(600, 300));
        QCheckBox *keep = dialog.findChild<QCheckBox *>();
        QVERIFY(keep && keep->isChecked());
        keep->setFocus();
        QTest::keyClick(keep, Qt::Key_Space); // "Keep proportions" off
        QVERIFY(!keep->isChecked());
        dialog.widthBox()->selectAll();
        QTest::keyClicks(dialog.widthBox(), "10");
        // With the box off the height stays at 300 when the width becomes 10.
        QCOMPARE(dialog.size(), QSize(10, 300));
    }
};

QTEST_MAIN(TestLinkDialogs)
#include "test_linkdialogs.moc"
