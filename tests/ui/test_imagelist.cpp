/*
 * Checks the pictures that imageList1 and imageListPixmap hand out for indexes 0 to 44, in normal
 * and disabled form. Most tests turn an icon into a plain QImage through one helper, then compare
 * two images or measure their pixels. The tests share no changing state, so none relies on another
 * having run first.
 */
#include "widgets/ImageList.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace corvanta;

namespace {

// One past the last index, so it also serves below as the first index that is out of range.
constexpr int Count = 45;
// Indexes no button or tree node uses; they all give the same plain page.
const QSet<int> Unused{13, 27, 28, 29, 34};

QImage picture(int index, int size, QIcon::Mode mode = QIcon::Normal)
{
    // One common format lets images be compared directly, since QImage treats different formats as
    // unequal.
    return imageList1(index).pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int visiblePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// The spread of brightness across a picture laid on the window background:
// a picture that melts into the window, or into one flat grey, has little.
int contrastOnWindow(const QImage &image)
{
    QImage canvas(image.size(), QImage::Format_ARGB32);
    // Clear parts of the picture show this colour, so the window itself counts in the spread.
    canvas.fill(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Window));
    // The temporary painter ends with this statement, so the drawing is finished before the pixels
    // are read.
    QPainter(&canvas).drawImage(0, 0, image);
    // Starting at the opposite ends lets the first pixel set both. Greys of 240 and 150 give 90;
    // one flat grey gives 0.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            darkest = std::min(darkest, qGray(canvas.pixel(x, y)));
            lightest = std::max(lightest, qGray(canvas.pixel(x, y)));
        }
    }
    return lightest - darkest;
}

} // namespace

class TestImageList : public QObject {
    Q_OBJECT

private slots:
    void everyIndexHasAPictureAtEverySize()
    {
        for (int index = 0; index < Count; ++index) {
            const QIcon icon = imageList1(index);
            // The index is the failure message, as the loop would not otherwise tell which picture
            // failed.
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(index)));
            for (int size : {16, 24, 32}) {
                QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(index)));
                const QPixmap pixmap = imageListPixmap(index, size);
                QCOMPARE(pixmap.size(), QSize(size, size));
                QVERIFY2(pixmap.hasAlphaChannel(), qPrintable(QString::number(index)));
            }
            const QImage small = picture(index, 16);
            QCOMPARE(small.size(), QSize(16, 16));
            // Drawn, yet on a transparent background: the corners stay clear.
            QVERIFY2(visiblePixels(small) > 30, qPrintable(QString::number(index)));
            // At least one of the 256 pixels must be fully clear.
            QVERIFY2(visiblePixels(small) < 16 * 16, qPrintable(QString::number(index)));
        }
    }

    void selectedNoteDiffersFromNote()
    {
        QVERIFY(picture(3, 16) != picture(4, 16));
        QVERIFY(picture(3, 32) != picture(4, 32));
    }

    void everyUsedPictureIsItsOwn()
    {
        QList<int> used;
        for (int index = 0; index < Count; ++index)
            if (!Unused.contains(index))
                used << index;
        // Starting b after a compares each pair once: 40 used indexes make 780 pairs.
        for (qsizetype a = 0; a < used.size(); ++a)
            for (qsizetype b = a + 1; b < used.size(); ++b)
                QVERIFY2(picture(used[a], 16) != picture(used[b], 16),
                         qPrintable(QStringLiteral("%1 and %2").arg(used[a]).arg(used[b])));
    }

    void disabledPicturesKeepTheirShapes()
    {
        for (int index = 0; index < Count; ++index) {
            const QImage normal = picture(index, 16);
            const QImage disabled = picture(index, 16, QIcon::Disabled);
            QVERIFY2(disabled != normal, qPrintable(QString::number(index)));
            // Disabling may change colours, but must leave as many pixels visible as before.
            QCOMPARE(visiblePixels(disabled), visiblePixels(normal));
            const int contrast = contrastOnWindow(disabled);
            QVERIFY2(contrast >= 60, qPrintable(QStringLiteral("%1: contrast %2").arg(index).arg(contrast)));
        }
    }

    // Each size is drawn when first wanted, yet the icon gives what an icon
    // holding all three drawn sizes gives, at any size and in either mode.
    void sizesDrawnOnDemandMatchAnIconOfAllSizes()
    {
        for (const int index : {0, 8, 22, 36}) {
            QIcon reference;
            for (int size : {16, 24, 32})
                reference.addPixmap(imageListPixmap(index, size));
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QIcon icon = imageList1(index);
                // Mixes the three drawn sizes with sizes between, above and below them; 20 comes
                // first, before any exact size has been asked for.
                for (const int side : {20, 32, 16, 48, 24, 8}) {
                    const QSize size(side, side);
                    // Asked before the pixmap, so the answer cannot depend on that size having
                    // been fetched already.
                    QCOMPARE(icon.actualSize(size, mode), reference.actualSize(size, mode));
                    QCOMPARE(icon.pixmap(size, mode).toImage(), reference.pixmap(size, mode).toImage());
                }
            }
        }
    }

    void anUnknownIndexStillGivesAPicture()
    {
        // Index 13 is in Unused, so it stands for the plain page; -1 and 45 lie just outside
        // either end.
        QCOMPARE(picture(-1, 16), picture(13, 16));
        QCOMPARE(picture(Count, 16), picture(13, 16));
    }
};

// Supplies the application object that pixmaps and the palette need.
QTEST_MAIN(TestImageList)
#include "test_imagelist.moc"
