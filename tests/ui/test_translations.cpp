#include "texts/Translations.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace corvanta;

// Runs with LANG=de_DE.UTF-8 (see CMakeLists.txt): the program's start-up
// loads the German catalogue it carries and Qt's own German texts.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void carriesItsCatalogue() { QVERIFY(QFile::exists(QStringLiteral(":/i18n/corvanta_de.qm"))); }

    void loadsTheSystemLanguage()
    {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        installTranslations(*QCoreApplication::instance());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // A text the catalogue does not translate yet stays English.
        QCOMPARE(QCoreApplication::translate("CommandTable", "&File"), QStringLiteral("&File"));
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
