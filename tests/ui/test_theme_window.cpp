// The themes in the real window: what must stay readable in the dark one
// (links on the note's paper page, the font colour button's letter, the
// inline code picture) and menus that follow the theme even where the
// platform gave them colours of their own.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ImageList.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

using namespace corvanta;
using namespace testing;

namespace {

// The WCAG contrast ratio of two colours (1 to 21).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque pixel of `image` within `area` that stands out most from `ground`.
double strongestContrast(const QImage &image, const QRect &area, const QColor &ground)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                best = std::max(best, contrast(QColor(image.pixel(x, y)), ground));
    return best;
}

} // namespace

class TestThemeWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    QPalette m_platformMenus;

    NoteEditor *rve() { return form().rve(); }
    QMenu *fileMenu() { return form().menuBar()->actions().constFirst()->menu(); }

private slots:
    void initTestCase()
    {
        prepareRun();
        // As a desktop's platform theme does: menus and the menu bar get
        // colours of their own, set before the window is made.
        m_platformMenus = QApplication::style()->standardPalette();
        m_platformMenus.setColor(QPalette::Window, QColor(0xf4, 0xf0, 0xe8));
        QApplication::setPalette(m_platformMenus, "QMenu");
        QApplication::setPalette(m_platformMenus, "QMenuBar");
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("theme.qvn"));
        NoteBody body = NoteBody::fromPlainText(QStringLiteral("see "));
        body.paragraphs.front().items.push_back(
            TextRun(0, QStringLiteral("the site"), QStringLiteral("https://example.com/")));
        writeFile(m_file, NotesFileBuilder(-1).notebook("Book", 0).note("Page", 1, encodeBody(body)).bytes());
    }

    void cleanup()
    {
        if (m_form)
            trigger("Themesystem1");
        m_form.reset();
    }

    void readableInEachTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "Themedark1";
        QTest::newRow("light") << "Themelight1";
    }
    // Links on the page are drawn in the page's dark blue, not the window's
    // link colour; the font colour button's "A" and the inline code
    // picture's brackets stand out from what is behind them.
    void readableInEachTheme()
    {
        QFETCH(QString, theme);
        openPageOf(m_file);
        trigger(qPrintable(theme));
        // The note shown again: its links are made in this theme.
        focus(QStringLiteral("Book"));
        focus(QStringLiteral("Page"));
        QTextCursor inLink(rve()->document());
        inLink.setPosition(7);
        const QColor link = inLink.charFormat().foreground().color();
        const QColor page = rve()->palette().color(QPalette::Base);
        QVERIFY2(contrast(link, page) >= 4.5, qPrintable(link.name()));
        QVERIFY(contrast(rve()->palette().color(QPalette::Link), page) >= 4.5);

        const QColor button = form().colourButton()->palette().color(QPalette::Button);
        const QImage letter = form().colourButton()->icon().pixmap(16, 16).toImage();
        QVERIFY2(strongestContrast(letter, QRect(0, 0, 16, 11), button) >= 3, qPrintable(button.name()));

        const QImage code = imageList1(PictureIndex::InlineCode).pixmap(16, 16).toImage();
        const QColor box = QColor(code.pixel(1, 4));
        QVERIFY2(strongestContrast(code, QRect(2, 5, 12, 6), box) >= 3, qPrintable(box.name()));
    }

    // The menus follow the dark theme although the platform coloured them,
    // and get the platform's own colours back with the system's theme (a
    // palette for the whole program drops those Qt took from the platform).
    void menusFollowTheTheme()
    {
        openPageOf(m_file);
        QCOMPARE(fileMenu()->palette().color(QPalette::Window), m_platformMenus.color(QPalette::Window));
        trigger("Themedark1");
        QApplication::processEvents(); // the palettes' change reaches the widgets
        for (QWidget *widget : std::initializer_list<QWidget *>{fileMenu(), form().menuBar()})
            QVERIFY2(widget->palette().color(QPalette::Window).lightness() < 100,
                     qPrintable(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                                widget->palette().color(QPalette::Window).name()));
        for (QAction *item : fileMenu()->actions())
            if (QMenu *submenu = item->menu())
                QCOMPARE(submenu->palette().color(QPalette::Window), fileMenu()->palette().color(QPalette::Window));
        trigger("Themesystem1");
        QTRY_COMPARE(fileMenu()->palette().color(QPalette::Window), m_platformMenus.color(QPalette::Window));
        QCOMPARE(form().menuBar()->palette().color(QPalette::Window), m_platformMenus.color(QPalette::Window));
    }
};

QTEST_MAIN(TestThemeWindow)
#include "test_theme_window.moc"
