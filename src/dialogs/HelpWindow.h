#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace corvanta {

// The program's help: the pages built into the program, shown with a
// contents list, back and forward, and a search over every page. One window
// serves every help request; see showHelpTopic().
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page of a topic name (any form helpPageForTopic() takes); a
    // name without a page shows the contents page.
    void showTopic(const QString &topic);
    // The file of the page on show, e.g. "settings.html".
    QString currentPage() const;

    // Lists the pages holding every word of `words` (any case) as a whole
    // word, most hits first, under "Search", and returns their files; only
    // when no page holds them whole, the pages holding them inside words.
    QStringList search(const QString &words);

    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QTreeWidget *contents() const { return m_contents; }
    QListWidget *results() const { return m_results; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }

private:
    struct IndexedPage {
        QString file;
        QString title;
        QString text; // plain text, case-folded
    };

    struct SearchHit {
        qsizetype count;
        const IndexedPage *page;
    };

    // The pages holding every word, most hits first; pages with as many
    // in the order of the contents.
    QList<SearchHit> pagesHolding(const QStringList &words, bool wholeWords);
    void buildContents();
    void showPage(const QString &file, const QString &anchor = {});
    void openLink(const QUrl &link);
    void pageChanged(const QString &file);
    void runSearch();
    void showResult(int row);
    // Read on the first search only.
    const QList<IndexedPage> &index();

    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QTreeWidget *m_contents = nullptr;
    QListWidget *m_results = nullptr;
    QTabWidget *m_tabs = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QList<IndexedPage> m_index;
    QStringList m_lastWords;
    bool m_wholeWordHits = true; // whether the words were found whole
};

// Opens the help window on a topic's page, making the window on first use
// and reusing it after; returns it.
HelpWindow *showHelpTopic(const QString &topic);
// The help window if one is open, else null.
HelpWindow *helpWindow();
// Closes the help window, if any (the program does so at shut-down).
void closeHelpWindow();

} // namespace corvanta
