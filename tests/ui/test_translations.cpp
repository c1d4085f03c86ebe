/*
 * Checks which language the program speaks after installTranslations: the menu titles, Qt's own
 * texts and the way numbers are written, and whether the settings dialog has room for its texts in
 * English, German and French. Translators and the default locale belong to the whole process, so
 * what one test or data row installs would reach the next. cleanup() therefore runs
 * forgetTranslations after each of them. Windows and dialogs are made after the language is
 * installed and are gone before that cleanup.
 */
#include "app/MainForm.h"
#include "dialogs/SettingsForm.h"
#include "texts/Translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QTest>
#include <QTranslator>

using namespace corvanta;

namespace {

// Back to no translation and the system's numbers, as at start-up.
void forgetTranslations()
{
    // Finds only translators that are children of the application object; one with another parent,
    // or none, would stay installed. The loop runs over a returned list of pointers, so deleting
    // the children meanwhile does not disturb it.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
}

// The titles in menu bar order with their & marks, so a comparison also covers the order and the
// shortcut letters.
QStringList menuTitles(const TMainForm &window)
{
    QStringList titles;
    for (const QAction *menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

} // namespace

// Runs with LANG=de_DE.UTF-8 (see CMakeLists.txt): the program's start-up
// loads the German catalogue it carries and Qt's own German texts.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forgetTranslations(); }

    void carriesItsCatalogues()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/i18n/corvanta_de.qm")));
        QVERIFY(QFile::exists(QStringLiteral(":/i18n/corvanta_fr.qm")));
    }

    void loadsTheSystemLanguage()
    {
        // The German expectations below need a German system locale; under another one the test
        // stops here.
        QCOMPARE(QLocale::system().language(), QLocale::German);
        // Untranslated beforehand, which shows that the German text below comes from the call in
        // between.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        installTranslations(*QCoreApplication::instance());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        QCOMPARE(QCoreApplication::translate("CommandTable", "&File"), QStringLiteral("&Datei"));
        // A text the catalogue does not hold stays English.
        QCOMPARE(QCoreApplication::translate("CommandTable", "No such text"), QStringLiteral("No such text"));
    }

    // The language chosen in the settings wins over the system's, for the
    // window's texts, Qt's own and the numbers alike.
    void theChosenLanguageWins_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("number");
        QTest::newRow("the system's (German)")
            << QString() << QStringList{"&Datei", "&Bearbeiten", "F&ormat", "Ansicht", "&Hilfe"}
            << QStringLiteral("Abbrechen") << QStringLiteral("1.234,5");
        QTest::newRow("English") << QStringLiteral("en") << QStringList{"&File", "&Edit", "F&ormat", "View", "&Help"}
                                 << QStringLiteral("Cancel") << QStringLiteral("1,234.5");
        QTest::newRow("French") << QStringLiteral("fr")
                                << QStringList{"&Fichier", "É&dition", "F&ormat", "Affichage", "&Aide"}
                                << QStringLiteral("Annuler") << QStringLiteral("1\u202f234,5");
        QTest::newRow("unknown: the system's")
            << QStringLiteral("xx") << QStringList{"&Datei", "&Bearbeiten", "F&ormat", "Ansicht", "&Hilfe"}
            << QStringLiteral("Abbrechen") << QStringLiteral("1.234,5");
    }

    void theChosenLanguageWins()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, menus);
        QFETCH(QString, cancel);
        QFETCH(QString, number);
        installTranslations(*QCoreApplication::instance(), language);
        TMainForm window({});
        QCOMPARE(menuTitles(window), menus);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // A default-constructed QLocale follows the process-wide default, so this checks that the
        // call changed it: 1234.5 with one decimal gives 1.234,5 in German and 1,234.5 in English.
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), number);
    }

    // In every language the settings dialog shows each of its texts whole:
    // a box or a label narrower than its text would cut it off.
    void theSettingsShowEveryTextWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("French") << QStringLiteral("fr");
    }

    void theSettingsShowEveryTextWhole()
    {
        QFETCH(QString, language);
        installTranslations(*QCoreApplication::instance(), language);
        TSettingsForm dialog(SettingsChoices{});
        dialog.show();
        // Geometries are read only once the dialog is on screen and its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<QWidget *> texts;
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            texts << box;
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            // A wrapping label may be narrower than its text on one line, so its width hint proves
            // nothing.
            if (!label->text().isEmpty() && !label->wordWrap())
                texts << label;
        }
        for (const QWidget *text : std::as_const(texts)) {
            // The part its parent leaves visible: a box 150 wide at x 200 in a parent 300 wide
            // shows 100, too little for a hint of 120.
            const QRect shown = text->geometry().intersected(text->parentWidget()->rect());
            QVERIFY2(shown.width() >= text->sizeHint().width() && shown.height() >= text->minimumSizeHint().height(),
                     qPrintable(text->objectName() + QStringLiteral(": ") + text->property("text").toString()));
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
