/*
 * Shows the program's built-in help pages in one shared window, with a contents tree, a result
 * list and a browser. showHelpTopic() finds or makes the window and hands the topic to
 * showTopic(), which picks a page and loads it through showPage(). Page loads, including back and
 * forward, end in the browser's sourceChanged signal, so pageChanged() is the one place that
 * brings title, tree and highlighted search word in line. A search folds the typed words, counts
 * them in a text index built once, and leaves the words in m_lastWords for pageChanged() to find
 * again.
 */
#include "dialogs/HelpWindow.h"

#include "dialogs/ExternalAddress.h"
#include "dialogs/HelpPages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvanta {
namespace {

// Holds the page's file name on tree items and result rows. It is empty on a heading and unset on
// the "No page holds" row, and the click handlers ignore both.
constexpr int FileRole = Qt::UserRole;

QString pageTitle(const QString &file)
{
    for (const HelpPage &page : helpPages()) {
        if (page.file == file)
            return page.title;
    }
    return {};
}

// Takes the last part of the path: "qrc:/help/settings.html#top" gives "settings.html", as the
// anchor is not part of the path.
QString pageFileOf(const QUrl &url)
{
    return url.path().section(QLatin1Char('/'), -1);
}

// The QPointer turns null by itself when the window is deleted, so a closed window is never
// reached through a stale pointer. It is returned by reference because showHelpTopic() stores the
// new window in it.
QPointer<HelpWindow> &theHelpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Corvanta Help"));
    QIcon icon;
    for (const char *size : {"32", "64"})
        icon.addFile(QStringLiteral(":/icons/corvanta-%1.png").arg(QLatin1String(size)));
    setWindowIcon(icon);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_back = bar->addAction(tr("Back"));
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = bar->addAction(tr("Forward"));
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    QAction *home = bar->addAction(tr("Contents"));
    home->setObjectName(QStringLiteral("HelpContents"));
    bar->addSeparator();
    bar->addWidget(new QLabel(tr(" Search: "), bar));
    m_searchBox = new QLineEdit(bar);
    m_searchBox->setObjectName(QStringLiteral("HelpSearchBox"));
    m_searchBox->setPlaceholderText(tr("words to find, then Enter"));
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setMaximumWidth(260);
    bar->addWidget(m_searchBox);

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContentsList"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("HelpResults"));
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(m_results, tr("Search"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here, so that a link to another program (web, mail)
    // can say so when nothing can open it.
    m_browser->setOpenLinks(false);
    // This must come before the first page is loaded: a default style sheet has no effect on HTML
    // already in the document.
    QFile css(QStringLiteral(":/help/help.css"));
    if (css.open(QIODevice::ReadOnly))
        m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 560});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    buildContents();

    // Both start disabled because the browser reports a change in its history only once pages are
    // loaded.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { showPage(QString::fromLatin1(HelpContentsPage)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) { pageChanged(pageFileOf(url)); });
    connect(m_contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QString file = item->data(0, FileRole).toString();
        if (!file.isEmpty())
            showPage(file);
    });
    // A click on the page already on show is ignored, which also avoids a second load on desktops
    // where a single click activates an item as well.
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const QString file = item->data(0, FileRole).toString();
        if (!file.isEmpty() && file != currentPage())
            showPage(file);
    });
    connect(m_searchBox, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
    connect(m_results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showResult(m_results->row(item)); });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showResult(m_results->row(item)); });

    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_searchBox->setFocus();
        m_searchBox->selectAll();
    });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(820, 600);
    // The window must have its size before this, as rect() is used to centre it. On a free area of
    // 1920 x 1040 at the origin the centre is (959, 519); less (409, 299) the window goes to (550,
    // 220).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Turns the flat page list into a two-level tree. The last level 0 entry becomes the parent of the
// deeper entries after it, so the order of helpPages() matters; a deeper entry before any level 0
// one goes to the top level.
void HelpWindow::buildContents()
{
    QTreeWidgetItem *heading = nullptr;
    for (const HelpPage &page : helpPages()) {
        QTreeWidgetItem *item =
            page.level > 0 && heading ? new QTreeWidgetItem(heading) : new QTreeWidgetItem(m_contents);
        item->setText(0, page.title);
        item->setData(0, FileRole, page.file);
        if (page.level == 0)
            heading = item;
    }
    m_contents->expandAll();
}

void HelpWindow::showTopic(const QString &topic)
{
    QString file = helpPageForTopic(topic);
    if (file.isEmpty() || helpPageHtml(file).isEmpty())
        file = QString::fromLatin1(HelpContentsPage);
    // Only true when the contents page itself has no text, since any other page without text was
    // replaced just above.
    if (helpPageHtml(file).isEmpty()) {
        // A program built without its help pages says so rather than
        // showing an empty window.
        m_browser->setHtml(QStringLiteral("<p>The help pages are not part of this build of Corvanta.</p>"));
        return;
    }
    // The page lookup ignores the anchor, so it is cut out of the topic here: in
    // "Welcome.htm#start" the '#' is at 11 and the text from 12 on, "start", is the anchor.
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    showPage(file, hash >= 0 ? topic.mid(hash + 1) : QString());
}

void HelpWindow::showPage(const QString &file, const QString &anchor)
{
    QUrl url = helpPageUrl(file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
}

QString HelpWindow::currentPage() const
{
    return pageFileOf(m_browser->source());
}

// Links in a page may be relative, so they are resolved against the page on show first. Anything
// outside the resources goes to openAddress(); a link to a help page without text leads to the
// contents page instead of an empty one.
void HelpWindow::openLink(const QUrl &link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.scheme() != QLatin1String("qrc")) {
        openAddress(target, this);
        return;
    }
    const QString file = pageFileOf(target);
    if (helpPageHtml(file).isEmpty()) {
        showPage(QString::fromLatin1(HelpContentsPage));
        return;
    }
    m_browser->setSource(target);
}

void HelpWindow::pageChanged(const QString &file)
{
    const QString title = pageTitle(file);
    setWindowTitle(title.isEmpty() ? tr("Corvanta Help") : tr("Corvanta Help - ") + title);
    // Selecting the item here emits neither itemClicked nor itemActivated, so it does not load the
    // page again. A page missing from the tree leaves the selection as it was.
    for (QTreeWidgetItemIterator it(m_contents); *it && !file.isEmpty(); ++it) {
        if ((*it)->data(0, FileRole).toString() == file) {
            m_contents->setCurrentItem(*it);
            break;
        }
    }
    // Show where the words searched for are on a page opened from the results.
    if (!m_lastWords.isEmpty() && m_tabs->currentWidget() == m_results) {
        // find() searches onward from the cursor, so it must start at the top to select the first
        // hit. Only the first word is shown, matched whole or inside words just as the search
        // matched it.
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(m_lastWords.first(),
                        m_wholeWordHits ? QTextDocument::FindWholeWords : QTextDocument::FindFlags());
    }
}

// The entries must stay in place once built, because each SearchHit points into this list.
const QList<HelpWindow::IndexedPage> &HelpWindow::index()
{
    if (m_index.isEmpty()) {
        for (const HelpPage &page : helpPages()) {
            if (page.file.isEmpty())
                continue;
            // Reducing the HTML to plain text keeps tag and attribute names from counting as hits.
            // The title goes in front so that its words count too, and folding matches the folding
            // of the words in search().
            const QString text = QTextDocumentFragment::fromHtml(helpPageHtml(page.file)).toPlainText();
            m_index.append({page.file, page.title, (page.title + QLatin1Char('\n') + text).toCaseFolded()});
        }
    }
    return m_index;
}

namespace {

// How often `word` stands in `text`: as a whole word (no letter or digit
// right before or after it) when `wholeWords`, else anywhere.
qsizetype occurrences(const QString &text, const QString &word, bool wholeWords)
{
    // Positions before the start or past the end count as no letter, so a word at either end of
    // the text can still be whole.
    const auto wordCharacter = [&text](qsizetype at) {
        return at >= 0 && at < text.size() && text.at(at).isLetterOrNumber();
    };
    qsizetype count = 0;
    // In "stray tray" the word "tray" stands at 1 and 6: anywhere gives 2, whole words 1, as an
    // 's' comes before the first. Stepping by one also counts overlapping hits. The word must not
    // be empty, which search() ensures.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (!wholeWords || (!wordCharacter(at - 1) && !wordCharacter(at + word.size())))
            ++count;
    }
    return count;
}

} // namespace

QList<HelpWindow::SearchHit> HelpWindow::pagesHolding(const QStringList &words, bool wholeWords)
{
    QList<SearchHit> hits;
    for (const IndexedPage &page : index()) {
        qsizetype count = 0;
        for (const QString &word : words) {
            const qsizetype n = occurrences(page.text, word, wholeWords);
            // One missing word rules the page out, whatever the others scored: 3 hits and 0 drop
            // it, 3 and 2 rank it with 5.
            if (n == 0) {
                count = 0;
                break;
            }
            count += n;
        }
        if (count > 0)
            hits.append({count, &page});
    }
    // The sort must be stable to keep pages with equal counts in the order of the contents.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SearchHit &a, const SearchHit &b) { return a.count > b.count; });
    return hits;
}

QStringList HelpWindow::search(const QString &words)
{
    // "  Tray   Icon " becomes "tray" and "icon". Blank input leaves no words, which empties the
    // result list and also ends the highlighting in pageChanged().
    m_lastWords = words.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_results->clear();
    QList<SearchHit> hits;
    if (!m_lastWords.isEmpty()) {
        // "tray" should not list the pages that only say "stray": the words
        // are looked for inside other words only when no page holds them whole.
        m_wholeWordHits = true;
        hits = pagesHolding(m_lastWords, true);
        if (hits.isEmpty()) {
            m_wholeWordHits = false;
            hits = pagesHolding(m_lastWords, false);
        }
    }

    QStringList files;
    for (const SearchHit &hit : hits) {
        auto *item = new QListWidgetItem(hit.page->title, m_results);
        item->setData(FileRole, hit.page->file);
        files << hit.page->file;
    }
    if (hits.isEmpty() && !m_lastWords.isEmpty()) {
        auto *item = new QListWidgetItem(tr("No page holds \"%1\".").arg(words.simplified()), m_results);
        item->setFlags(Qt::NoItemFlags);
    }
    // The results tab must be in front before a result is opened, because pageChanged() highlights
    // the word only then.
    m_tabs->setCurrentWidget(m_results);
    return files;
}

// Opens the best hit at once; rows and returned files are in the same order, so row 0 is the first
// file.
void HelpWindow::runSearch()
{
    const QStringList files = search(m_searchBox->text());
    if (!files.isEmpty())
        showResult(0);
}

void HelpWindow::showResult(int row)
{
    QListWidgetItem *item = m_results->item(row);
    if (!item)
        return;
    m_results->setCurrentItem(item);
    const QString file = item->data(FileRole).toString();
    if (file.isEmpty())
        return;
    // A page already on show is not loaded again; calling pageChanged() directly moves the
    // highlight to the new search words.
    if (file == currentPage())
        pageChanged(file);
    else
        showPage(file);
}

HelpWindow *showHelpTopic(const QString &topic)
{
    QPointer<HelpWindow> &window = theHelpWindow();
    if (!window) {
        window = new HelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Asked from a question box, which blocks every other window, the help
    // must be modal itself to be usable; it goes back to an ordinary window
    // the next time it is opened without one.
    QWidget *modal = QApplication::activeModalWidget();
    // The help window's own modality does not count as a question box, hence the comparison with
    // itself.
    const Qt::WindowModality wanted = modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a changed modality only when a window is next shown, so a visible window is
    // hidden first and shown again below.
    if (window->windowModality() != wanted) {
        window->hide();
        window->setWindowModality(wanted);
    }
    window->showTopic(topic);
    window->show();
    // show() does nothing for a window that is already visible, so it is brought to the front
    // explicitly.
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow *helpWindow()
{
    return theHelpWindow();
}

void closeHelpWindow()
{
    QPointer<HelpWindow> &window = theHelpWindow();
    if (window) {
        window->close();
        // With WA_DeleteOnClose, close() only schedules the deletion for the event loop, which may
        // no longer run at shut-down, so the window is deleted here. That also clears the shared
        // pointer.
        delete window.data();
    }
}

} // namespace corvanta
