// The help: every topic the program passes opens a page of its own, the
// pages link only to pages and places that exist, they describe every
// command and key of the window, and the help window finds, goes back and
// forward, and closes with the program.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "contracts/HelpTopics.h"
#include "dialogs/DynaMess.h"
#include "dialogs/ExternalAddress.h"
#include "dialogs/HelpPages.h"
#include "dialogs/HelpRouting.h"
#include "dialogs/HelpWindow.h"
#include "ui/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>

using namespace corvanta;
using namespace testing;

namespace {

// The plain text of every page, case-folded, by file.
QMap<QString, QString> pageTexts()
{
    // Entries without a file are skipped. Going through a document fragment drops the tags and
    // resolves entities, leaving the text a reader sees. Words looked up in it have to be
    // case-folded as well.
    QMap<QString, QString> texts;
    for (const HelpPage &page : helpPages()) {
        if (!page.file.isEmpty())
            texts.insert(page.file,
                         QTextDocumentFragment::fromHtml(helpPageHtml(page.file)).toPlainText().toCaseFolded());
    }
    return texts;
}

// Every href and src of a page.
QStringList linksOf(const QString &html)
{
    // Compiled once and reused. It captures what stands between double quotes after href or src,
    // with spaces allowed around the equals sign, so "settings.html" and "#bak" both come back as
    // written.
    static const QRegularExpression link(QStringLiteral(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = link.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

// A plain text search, so the spelling has to match to the letter: an anchor in single quotes or
// in another case counts as missing.
bool hasAnchor(const QString &html, const QString &anchor)
{
    return html.contains(QStringLiteral("id=\"%1\"").arg(anchor)) ||
        html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

// Every action a menu shows, submenus included.
void collectMenuActions(const QMenu *menu, QList<QAction *> &into)
{
    // Goes down into submenus and gathers the commands at the ends; the entry that opens a submenu
    // is not gathered itself. A hidden submenu is skipped with everything in it.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu())
            collectMenuActions(action->menu(), into);
        else
            into << action;
    }
}

// The caption without its mnemonic, and without a key shown after a tab.
QString plainCaption(const QAction *action)
{
    // "&Bold", a tab and "Ctrl+B" become "Bold". Without a tab, section returns the whole text.
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

// Searches the application's top-level widgets, not the main window's children. Null means that no
// notice is visible.
QWidget *addressNotice()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("AddressNotice") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

// The tests share state that lives outside the main window: the topic handler, the address opener
// and the one help window. cleanup resets these after each test. Some tests read the pages' HTML
// directly, others work on the main window or on the help window alone.
class TestHelp : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareRun();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No document for")));
    }

    void cleanup()
    {
        // A test's handler and opener can refer to lists local to that test, which are gone once
        // it returns, so both are cleared before the windows are closed.
        setHelpTopicHandler({});
        setAddressOpener({});
        closeHelpWindow();
        // Hidden notices are deleted too. One left over from an earlier test could otherwise be
        // found by addressNotice in a later one.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("AddressNotice"))
                delete widget;
        }
        m_form.reset();
    }

    // --- Topics -----------------------------------------------------------

    void everyPageOfTheContentsExists()
    {
        for (const HelpPage &page : helpPages()) {
            if (page.file.isEmpty())
                continue;
            const QString html = helpPageHtml(page.file);
            QVERIFY2(!html.isEmpty(), qPrintable(page.file));
            // The contents list and the page agree on the title.
            QVERIFY2(html.contains(QStringLiteral("<title>%1</title>").arg(page.title.toHtmlEscaped())),
                     qPrintable(page.file));
        }
    }

    // Several spellings lead to plain file names, and the last three rows are topics that have no
    // page.
    void topicNamesReachTheirPage_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("page");
        QTest::newRow("bare") << "Welcome.htm"
                              << "welcome.html";
        QTest::newRow("backslash") << "Using Corvanta\\Settings.htm"
                                   << "settings.html";
        QTest::newRow("forward slash") << "Using Corvanta/Searching your notes.htm"
                                       << "searching.html";
        // The topic is what follows "::/"; the path of the help file before it plays no part,
        // whichever system's style it is in.
        QTest::newRow("full address")
            << "C:\\Program Files\\Corvanta\\corvanta.chm::/Application Dialog Messages/Deleting note.htm"
            << "question-delete-note.html";
        QTest::newRow("other case") << "using corvanta\\GETTING STARTED.HTM"
                                    << "getting-started.html";
        QTest::newRow("anchor") << "notes-file.html#bak"
                                << "notes-file.html";
        QTest::newRow("unknown") << "Using Corvanta\\No such page.htm"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("help file only") << "/opt/corvanta/corvanta.chm::/"
                                        << "";
    }
    void topicNamesReachTheirPage()
    {
        QFETCH(QString, topic);
        QFETCH(QString, page);
        QCOMPARE(helpPageForTopic(topic), page);
    }

    void everyTopicInUseHasItsOwnPage()
    {
        for (const QString &topic : helptopic::inUse()) {
            const QString page = helpPageForTopic(topic);
            // A topic without a page is shown as the contents page, so reaching the contents here
            // counts as having no page of its own.
            QVERIFY2(!page.isEmpty() && page != QLatin1String(HelpContentsPage), qPrintable(topic));
            QVERIFY2(!helpPageHtml(page).isEmpty(), qPrintable(topic));
        }
    }

    // The Help menu and the help toolbar, as the command table builds them:
    // help commands open a page of their own, the others ask the desktop
    // for the maker's addresses.
    void helpCommandsOpenTheirPagesAndAddresses()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        QStringList topics;
        QList<QUrl> addresses;
        setHelpTopicHandler([&topics](const QString &topic) { topics << topic; });
        // Returning true reports the address as opened, so no notice comes up. The list keeps the
        // order of the requests.
        setAddressOpener([&addresses](const QUrl &url) {
            addresses << url;
            return true;
        });
        QMenu *helpMenu = nullptr;
        for (QAction *menu : form().menuBar()->actions()) {
            if (plainCaption(menu) == QLatin1String("Help"))
                helpMenu = menu->menu();
        }
        QVERIFY(helpMenu);
        QList<QAction *> commands;
        collectMenuActions(helpMenu, commands);
        // The toolbar's buttons go in after the menu's commands, and the list of addresses
        // compared below depends on that order. Widgets embedded in the toolbar are no commands
        // and stay out.
        for (QAction *button : form().commands().helpToolBar()->actions()) {
            if (!button->isSeparator() && !qobject_cast<QWidgetAction *>(button))
                commands << button;
        }

        QMap<QString, QString> pageOf; // command -> page opened
        for (QAction *command : commands) {
            // Told by its handler and not by its name, so whatever opens the about box is left
            // out, in menu or toolbar alike.
            if (form().commands().handlerOf(command) == &TMainForm::AboutCorvanta1Click)
                continue; // the about box: test_about
            // The count before and after tells the two kinds of command apart: a new topic marks a
            // help command, and a command without one is left to the comparison of addresses. Two
            // topics from one command are a failure.
            const qsizetype before = topics.size();
            command->trigger();
            if (topics.size() > before) {
                QCOMPARE(topics.size(), before + 1);
                const QString page = helpPageForTopic(topics.last());
                QVERIFY2(!page.isEmpty() && page != QLatin1String(HelpContentsPage), qPrintable(topics.last()));
                pageOf.insert(command->objectName(), page);
            }
        }
        QCOMPARE(pageOf.value("HelponCorvanta1"), QStringLiteral("welcome.html"));
        QCOMPARE(pageOf.value("ToolButton28"), QStringLiteral("welcome.html"));
        QCOMPARE(pageOf.value("GettingstartedwithCorvanta1"), QStringLiteral("getting-started.html"));
        // Customer Support and its button write to support; Other Kelu
        // products and its button show the web site.
        QCOMPARE(addresses, (QList<QUrl>{supportMailUrl(), webSiteUrl(), webSiteUrl(), supportMailUrl()}));
        QCOMPARE(supportMailUrl().scheme(), QStringLiteral("mailto"));
        QCOMPARE(webSiteUrl().scheme(), QStringLiteral("https"));
    }

    void f1OpensTheWelcomePageInTheHelpWindow()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        QVERIFY(!helpWindow()); // nothing of the help is made before it is asked for
        QTest::keyClick(&form(), Qt::Key_F1);
        QVERIFY(helpWindow());
        QVERIFY(helpWindow()->isVisible());
        QCOMPARE(helpWindow()->currentPage(), QStringLiteral("welcome.html"));
        QVERIFY(helpWindow()->browser()->toPlainText().contains(QStringLiteral("Welcome to Corvanta")));
    }

    // The questions the window asks, with the topics the window gives them:
    // each reaches the page about that very question.
    void questionsOpenThePageAboutThem()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        // The answers are used in the order the questions come. No to the first two keeps the
        // notebook and the note, so the next step still finds its entry; Cancel keeps the
        // document, whose file name is needed below.
        m_prompts->answers = {mrNo, mrNo, mrCancel};
        focus(QStringLiteral("Notebook 1"));
        form().action(QStringLiteral("Deleteselectedfolder1"))->trigger();
        focus(QStringLiteral("Note 1"));
        form().action(QStringLiteral("Deleteselectednote1"))->trigger();
        form().controller().document().markModified();
        form().action(QStringLiteral("NewCorvantaFile1"))->trigger();
        QCOMPARE(m_log.questions.size(), 3);
        // Each question ends with the name it is about, so as many characters as the name has are
        // cut off: "the note, Note 1" less 6 leaves "the note, ".
        const QStringList asked = {
            m_log.questions[0].chopped(QStringLiteral("Notebook 1").size()),
            m_log.questions[1].chopped(QStringLiteral("Note 1").size()),
            m_log.questions[2].chopped(form().controller().document().fileName().size()),
        };
        const QMap<QString, QString> texts = pageTexts();
        for (int i = 0; i < asked.size(); ++i) {
            // questions and helpTopics run side by side: the topic at i came with the question at
            // i.
            const QString page = helpPageForTopic(m_log.helpTopics[i]);
            QVERIFY2(page.startsWith(QLatin1String("question-")), qPrintable(m_log.helpTopics[i]));
            // The page quotes the question it explains.
            const QString fixedPart = QString(asked[i]).remove(QRegularExpression(QStringLiteral("[\\s,]+$")));
            // fixedPart has lost its trailing spaces and commas, so "the note, " is looked for as
            // "the note", folded like the page texts. A page not in the map gives an empty text
            // and fails.
            QVERIFY2(texts.value(page).contains(fixedPart.toCaseFolded()),
                     qPrintable(page + QLatin1String(": ") + asked[i]));
        }
    }

    void theQuestionsHelpButtonShowsItsPage()
    {
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Are you sure you want to delete the note, Plans"),
                       QStringLiteral("/opt/corvanta/corvanta.chm::/Application Dialog Messages/Deleting note.htm"),
                       false);
        // show() returns at once, where exec() would hold the test until the dialog was answered.
        // The click has to wait until the window is on screen.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("MMButton4")), Qt::LeftButton);
        QVERIFY(helpWindow());
        QCOMPARE(helpWindow()->currentPage(), QStringLiteral("question-delete-note.html"));
        QVERIFY(dialog.isVisible());
    }

    // A question blocks every other window; help asked from it must still
    // be usable, so it comes up modal itself, and as an ordinary window again
    // when asked for without a question.
    void helpAskedFromAQuestionCanBeUsed()
    {
        Qt::WindowModality fromQuestion = Qt::NonModal;
        bool stillAsking = false;
        QDialog question;
        // Set before exec(), which blocks until reject(); the zero timeout fires inside the
        // dialog's event loop. The lambda only records what it sees, because a check failing there
        // would return before reject() and exec() would go on waiting. The locals it refers to
        // outlive exec().
        QTimer::singleShot(0, &question, [&] {
            HelpWindow *window = showHelpTopic(QString::fromLatin1(helptopic::DeletingNote));
            fromQuestion = window->windowModality();
            stillAsking = question.isVisible() && window->isVisible();
            window->close();
            question.reject();
        });
        question.exec();
        QCOMPARE(fromQuestion, Qt::ApplicationModal);
        QVERIFY(stillAsking);
        // The question is gone by now, so the same call has to give up the modality it took
        // before.
        QCOMPARE(showHelpTopic(QString::fromLatin1(helptopic::Welcome))->windowModality(), Qt::NonModal);
    }

    void aMissingTopicShowsTheContents()
    {
        // A window comes back even for a topic without a page, with the contents page in it.
        HelpWindow *window = showHelpTopic(QStringLiteral("Using Corvanta\\Gone.htm"));
        QCOMPARE(window->currentPage(), QString::fromLatin1(HelpContentsPage));
        QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Contents")));
    }

    // --- Pages ------------------------------------------------------------

    void everyLinkResolves()
    {
        // The complete list of addresses a page may point to outside the help; a link with a
        // scheme that is not among them fails.
        const QList<QUrl> addresses = {webSiteUrl(), supportMailUrl(), generalMailUrl()};
        for (const HelpPage &page : helpPages()) {
            if (page.file.isEmpty())
                continue;
            const QString html = helpPageHtml(page.file);
            for (const QString &link : linksOf(html)) {
                const QString where = page.file + QLatin1String(" -> ") + link;
                const QUrl url(link);
                if (!url.scheme().isEmpty()) {
                    // Links out of the help are the maker's own addresses.
                    QVERIFY2(addresses.contains(url), qPrintable(where));
                    continue;
                }
                // "#bak" has no path and points into its own page, while "notes-file.html#bak" is
                // looked up in the other file. Values of src go the same way as those of href.
                const QString target = url.path().isEmpty() ? page.file : url.path();
                const QString targetHtml = helpPageHtml(target);
                QVERIFY2(!targetHtml.isEmpty(), qPrintable(where));
                if (url.hasFragment())
                    QVERIFY2(hasAnchor(targetHtml, url.fragment()), qPrintable(where));
            }
        }
    }

    void everyPageIsListedOnTheContentsPage()
    {
        // A link has to be the file name exactly; one that leads to an anchor within a page does
        // not count as listing it. The contents page need not list itself.
        const QStringList listed = linksOf(helpPageHtml(QString::fromLatin1(HelpContentsPage)));
        for (const HelpPage &page : helpPages()) {
            if (!page.file.isEmpty() && page.file != QLatin1String(HelpContentsPage))
                QVERIFY2(listed.contains(page.file), qPrintable(page.file));
        }
    }

    // Every command of every menu, every toolbar button and every shortcut of
    // the window is described somewhere in the help.
    void thePagesDescribeEveryCommandAndKey()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        const QMap<QString, QString> texts = pageTexts();
        // With a page given, that one alone is searched, and an unknown page fails as an empty
        // text; without one, any page will do. The words are folded here, so callers pass them as
        // the window shows them.
        const auto described = [&texts](const QString &words, const QString &page = {}) {
            const QString wanted = words.toCaseFolded();
            if (!page.isEmpty())
                return texts.value(page).contains(wanted);
            for (const QString &text : texts) {
                if (text.contains(wanted))
                    return true;
            }
            return false;
        };
        QList<QAction *> items;
        for (QAction *menu : form().menuBar()->actions()) {
            // The caption is looked for together with the word after it, as in "help menu",
            // because a short caption alone could turn up by chance.
            QVERIFY2(described(plainCaption(menu) + QLatin1String(" menu")), qPrintable(plainCaption(menu)));
            collectMenuActions(menu->menu(), items);
        }
        // Keeps the loop below from passing on an empty list if the collecting went wrong.
        QVERIFY(items.size() > 20);
        for (QAction *item : items)
            QVERIFY2(described(plainCaption(item)), qPrintable(plainCaption(item)));
        for (QToolBar *bar :
             {form().commands().normalToolBar(), form().commands().smallToolBar(), form().commands().helpToolBar()}) {
            for (QAction *button : bar->actions()) {
                // A tooltip has to be on the toolbar page itself. Separators, embedded widgets and
                // buttons without a tooltip are passed over.
                if (!button->isSeparator() && !button->toolTip().isEmpty() && !qobject_cast<QWidgetAction *>(button))
                    QVERIFY2(described(button->toolTip(), QStringLiteral("toolbars.html")),
                             qPrintable(button->toolTip()));
            }
        }
        for (QAction *command : form().commands().actions()) {
            if (command->shortcut().isEmpty())
                continue;
            // Portable text spells a key the same on every platform, "Ctrl+B" for instance, where
            // native text can vary. It is searched in the HTML, not in the folded text, because
            // the kbd element is part of the match.
            const QString key = command->shortcut().toString(QKeySequence::PortableText);
            QVERIFY2(helpPageHtml(QStringLiteral("keyboard.html")).contains(QStringLiteral("<kbd>%1</kbd>").arg(key)),
                     qPrintable(key));
        }
    }

    // --- The window -------------------------------------------------------

    void searchFindsTheWordsOfAPage_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("page"); // among the results
        QTest::newRow("one word") << "alphabetical"
                                  << "notebooks-and-notes.html";
        QTest::newRow("any case") << "RTF"
                                  << "export-print.html";
        QTest::newRow("two words, far apart") << "tray icon"
                                              << "views.html";
        QTest::newRow("a title word") << "Keyboard"
                                      << "keyboard.html";
    }
    void searchFindsTheWordsOfAPage()
    {
        QFETCH(QString, words);
        QFETCH(QString, page);
        HelpWindow *window = showHelpTopic(QStringLiteral("Welcome.htm"));
        window->searchBox()->setText(words);
        QTest::keyClick(window->searchBox(), Qt::Key_Return);
        QStringList listed;
        for (int row = 0; row < window->results()->count(); ++row)
            listed << window->results()->item(row)->text();
        // search is asked again for the same words; the wanted page may stand anywhere in its
        // result, but the first entry has to be the page that Enter brought up.
        QVERIFY2(window->search(words).contains(page), qPrintable(listed.join(QLatin1String(", "))));
        // Enter shows the best hit at once.
        QCOMPARE(window->currentPage(), window->search(words).first());
    }

    // Words are found whole first: "tray" lists the pages about the tray,
    // not those that only say "stray"; a part of a word finds the pages
    // holding it when no page holds it whole.
    void searchMatchesWholeWordsFirst_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("left_out");
        QTest::newRow("tray") << "tray" << QStringList{"views.html", "settings.html"}
                              << QStringList{"question-delete-notebook.html", "question-save-changes.html"};
        QTest::newRow("tray, capitals") << "TRAY" << QStringList{"views.html"}
                                        << QStringList{"question-save-changes.html"};
        QTest::newRow("part of a word, held by no page whole")
            << "alphabetic" << QStringList{"notebooks-and-notes.html"} << QStringList{};
    }
    void searchMatchesWholeWordsFirst()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, left_out);
        HelpWindow *window = showHelpTopic(QStringLiteral("Welcome.htm"));
        window->searchBox()->clear();
        QTest::keyClicks(window->searchBox(), words);
        QTest::keyClick(window->searchBox(), Qt::Key_Return);
        QStringList files;
        // The rows show titles, so the file name is read from the user role instead.
        for (int row = 0; row < window->results()->count(); ++row)
            files << window->results()->item(row)->data(Qt::UserRole).toString();
        for (const QString &page : listed)
            QVERIFY2(files.contains(page), qPrintable(files.join(u' ')));
        for (const QString &page : left_out)
            QVERIFY2(!files.contains(page), qPrintable(files.join(u' ')));
        // The page shown has the word found, as a word where it is one.
        QVERIFY(window->browser()->textCursor().hasSelection());
        // For "alphabetic" the selection is just that part of a longer word. Both sides are
        // folded, since the words may be typed in capitals.
        QCOMPARE(window->browser()->textCursor().selectedText().toCaseFolded(), words.toCaseFolded());
    }

    void searchWithoutHitsSaysSo()
    {
        HelpWindow *window = showHelpTopic(QStringLiteral("Welcome.htm"));
        // A page has to hold both words: "alphabetical" alone finds one in the test above, but
        // "zebra" empties the result. The list then has a single row, a message naming the missing
        // word, and the page shown does not change.
        QCOMPARE(window->search(QStringLiteral("alphabetical zebra")), QStringList());
        QCOMPARE(window->results()->count(), 1);
        QVERIFY(window->results()->item(0)->text().contains(QStringLiteral("zebra")));
        QCOMPARE(window->currentPage(), QStringLiteral("welcome.html"));
    }

    void backForwardAndContents()
    {
        HelpWindow *window = showHelpTopic(QStringLiteral("Welcome.htm"));
        // cleanup closed any help window of the test before, so this one is new and has no
        // history.
        QVERIFY(!window->backAction()->isEnabled());
        QCOMPARE(window->contents()->currentItem()->text(0), QStringLiteral("Welcome to Corvanta"));
        // The history becomes welcome, settings, searching. Two steps back reach welcome, where
        // Back is disabled again, and one step forward returns to settings.
        showHelpTopic(QString::fromLatin1(helptopic::Settings));
        QCOMPARE(showHelpTopic(QString::fromLatin1(helptopic::Searching)), window); // one window, reused
        window->backAction()->trigger();
        QCOMPARE(window->currentPage(), QStringLiteral("settings.html"));
        window->backAction()->trigger();
        QCOMPARE(window->currentPage(), QStringLiteral("welcome.html"));
        QVERIFY(!window->backAction()->isEnabled());
        window->forwardAction()->trigger();
        QCOMPARE(window->currentPage(), QStringLiteral("settings.html"));
        QCOMPARE(window->contents()->currentItem()->text(0), QStringLiteral("Settings"));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("Settings")));

        // A link followed inside the browser, and a contents entry clicked.
        emit window->browser()->anchorClicked(QUrl(QStringLiteral("notes-file.html#bak")));
        QCOMPARE(window->currentPage(), QStringLiteral("notes-file.html"));
        // The search is recursive so that it reaches entries below a heading. value(0) gives null
        // for an empty list, which the check then catches.
        QTreeWidgetItem *keys = window->contents()
                                    ->findItems(QStringLiteral("Keyboard keys"), Qt::MatchExactly | Qt::MatchRecursive)
                                    .value(0);
        QVERIFY(keys);
        // Emitted by hand in place of the user's click, as anchorClicked is above, with column 0
        // for the title.
        emit window->contents()->itemActivated(keys, 0);
        QCOMPARE(window->currentPage(), QStringLiteral("keyboard.html"));
    }

    void closingTheMainWindowClosesTheHelp()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        form().action(QStringLiteral("HelponCorvanta1"))->trigger();
        // A QPointer turns null when its object is deleted, so the last check proves that the
        // window is destroyed and not merely hidden.
        QPointer<HelpWindow> window = helpWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(form().close());
        QVERIFY(!helpWindow());
        QVERIFY(!window);
    }

    // --- Addresses ----------------------------------------------------------

    void anAddressThatCannotBeOpenedIsShownForCopying_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shown");
        // The mail address is shown bare, without the mailto scheme that its URL carries, while
        // the web address is shown with its scheme.
        QTest::newRow("support") << "CustomerSupport1"
                                 << "support@kelu.example";
        QTest::newRow("web site") << "OtherKeluproducts1"
                                  << "https://www.kelu.example/";
    }
    void anAddressThatCannotBeOpenedIsShownForCopying()
    {
        QFETCH(QString, command);
        QFETCH(QString, shown);
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        // Returning false plays the part of a desktop that cannot open the address, which brings
        // up the notice.
        setAddressOpener([](const QUrl &) { return false; });
        form().action(command)->trigger();
        QWidget *notice = addressNotice();
        QVERIFY(notice);
        auto *address = notice->findChild<QLineEdit *>(QStringLiteral("Address"));
        QVERIFY(address);
        QCOMPARE(address->text(), shown);
        QVERIFY(address->isReadOnly());
        QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("CopyAddress")), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), shown);
    }

    void anOpenedAddressShowsNoNotice()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        // The counterpart of the test above: when the opener reports success, the same command
        // must not put up a notice.
        setAddressOpener([](const QUrl &) { return true; });
        form().action(QStringLiteral("CustomerSupport1"))->trigger();
        QVERIFY(!addressNotice());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
