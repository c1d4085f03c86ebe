#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "tree/TreeLook.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using testing::NotesFileBuilder;

namespace {

bool near(QColor a, QColor b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
        std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(QColor c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A widget as drawn, read in the widget's own coordinates whatever the
// screen's pixel ratio.
class Shot {
public:
    explicit Shot(QWidget *widget) : m_image(widget->grab().toImage()), m_ratio(m_image.devicePixelRatio()) {}
    QColor at(int x, int y) const { return m_image.pixelColor(QPoint(x, y) * m_ratio); }

private:
    QImage m_image;
    qreal m_ratio;
};

} // namespace

// How the real window's tree looks: lines, and the selection's colour and
// corners with and without the keyboard focus.
class TestTreeLook : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Alpha (expanded): Ideas, Plans; Home; Loose.
        const QByteArray file = NotesFileBuilder(-1)
                                    .notebook("Alpha", 0)
                                    .note("Ideas", 1)
                                    .note("Plans", 1)
                                    .notebook("Home", 0)
                                    .note("Loose", 0)
                                    .bytes();
        const QString path = m_dir.filePath(QStringLiteral("look.qvn"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QVERIFY(openWindow({path}));
        form().resize(700, 450);
    }
    void cleanup() { m_form.reset(); }

    void selectionColourFollowsTheFocus_data()
    {
        QTest::addColumn<bool>("treeHasFocus");
        QTest::newRow("tree focused") << true;
        QTest::newRow("editor focused") << false;
    }
    void selectionColourFollowsTheFocus()
    {
        QFETCH(bool, treeHasFocus);
        NotebookTreeView *tree = form().vst();
        selectIdeas(treeHasFocus);
        if (QTest::currentTestFailed())
            return;

        const QRect row = tree->visualRect(tree->currentIndex());
        const Shot shot(tree->viewport());
        const QColor expected =
            treeHasFocus ? tree->palette().color(QPalette::Active, QPalette::Highlight) : QColor(192, 192, 192);
        // Inside the row, right of the caption: the selection colour.
        const QColor inside = shot.at(row.right() - 6, row.center().y());
        QVERIFY2(near(inside, expected), qPrintable(describe(inside) + " != " + describe(expected)));
        // No focus frame over it: the row's top and bottom edges a little
        // in from the corners are the selection colour too.
        QVERIFY(near(shot.at(row.right() - 6, row.top()), expected));
        QVERIFY(near(shot.at(row.right() - 6, row.bottom()), expected));
        // The corners are rounded: the very corner pixels are not filled,
        // a few pixels in they are.
        for (const QPoint corner : {row.topRight(), row.bottomRight(), row.topLeft(), row.bottomLeft()})
            QVERIFY2(!near(shot.at(corner.x(), corner.y()), expected),
                     qPrintable(describe(shot.at(corner.x(), corner.y()))));
        QVERIFY(near(shot.at(row.right() - 3, row.top() + 3), expected));
        QVERIFY(near(shot.at(row.left() + 3, row.bottom() - 3), expected));
    }

    // The selected row is one colour, with or without the keyboard focus:
    // the indent in front of it keeps the tree's background and lines, never
    // a block of the highlight beside a silver row.
    void theIndentOfTheSelectedRowIsLeftAsItIs_data() { selectionColourFollowsTheFocus_data(); }
    void theIndentOfTheSelectedRowIsLeftAsItIs()
    {
        QFETCH(bool, treeHasFocus);
        NotebookTreeView *tree = form().vst();
        selectIdeas(treeHasFocus);
        if (QTest::currentTestFailed())
            return;

        const QRect row = tree->visualRect(tree->currentIndex());
        QVERIFY(row.left() > 0);
        const Shot shot(tree->viewport());
        const QColor background = tree->palette().color(QPalette::Base);
        // A little below the row's top: only the dotted lines cross there.
        int plain = 0;
        for (int x = 0; x < row.left(); ++x)
            plain += near(shot.at(x, row.top() + 2), background, 24) ? 1 : 0;
        QVERIFY2(plain >= row.left() - 2, qPrintable(QStringLiteral("%1 of %2").arg(plain).arg(row.left())));
    }

    // The strip above the tree names the file right beside its picture, as
    // a node's name stands beside its own.
    void theStripCaptionStandsBesideItsPicture()
    {
        QWidget *strip = form().headerStrip();
        QLabel *picture = nullptr;
        for (QLabel *label : strip->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                picture = label;
        }
        QVERIFY(picture);
        const int pictureEnd = picture->x() + picture->pixmap().width();
        const Shot shot(strip);
        const QColor background = shot.at(strip->width() - 2, strip->height() / 2);
        const auto inked = [&](int x) {
            for (int y = 0; y < strip->height(); ++y) {
                if (!near(shot.at(x, y), background, 60))
                    return true;
            }
            return false;
        };
        int text = pictureEnd;
        while (text < strip->width() && !inked(text))
            ++text;
        QVERIFY2(text < strip->width(), "no caption drawn");
        // About the gap between a node's picture and its name; six spaces
        // in front of the caption made it three times that.
        QVERIFY2(text - pictureEnd <= 10, qPrintable(QString::number(text - pictureEnd)));
    }

    // Lines join each node to its parent and siblings: a vertical line runs
    // down the top level past Alpha's children (Home follows Alpha), and each
    // child has a horizontal line to its picture.
    void treeLinesAreDrawn()
    {
        NotebookTreeView *tree = form().vst();
        QVERIFY(tree->rootIsDecorated());
        focus("Loose");
        const QModelIndex ideas = static_cast<NodeTreeModel *>(tree->model())->indexOf(node("Ideas"));
        QVERIFY(ideas.isValid());
        const QRect row = tree->visualRect(ideas);
        const int indent = tree->indentation();
        QCOMPARE(row.left(), 2 * indent);

        const Shot shot(tree->viewport());
        const QColor background = tree->palette().color(QPalette::Base);
        const auto inked = [&](int x, int y) { return qGray(shot.at(x, y).rgb()) < qGray(background.rgb()) - 40; };
        int vertical = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            vertical += inked(indent / 2, y) ? 1 : 0;
        QVERIFY2(vertical >= row.height() / 3, qPrintable(QString::number(vertical)));
        int horizontal = 0;
        for (int x = indent + indent / 2 + 1; x < 2 * indent; ++x)
            horizontal += inked(x, row.center().y()) || inked(x, row.center().y() + 1) ? 1 : 0;
        QVERIFY2(horizontal >= 3, qPrintable(QString::number(horizontal)));
    }

private:
    // Ideas selected, the keyboard focus in the tree or in the editor.
    void selectIdeas(bool treeHasFocus)
    {
        focus("Ideas");
        if (treeHasFocus)
            form().vst()->setFocus();
        else
            form().rve()->setFocus();
        QTRY_COMPARE(form().vst()->hasFocus(), treeHasFocus);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestTreeLook)
#include "test_treelook.moc"
