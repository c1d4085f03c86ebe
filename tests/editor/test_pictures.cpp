// A note's pictures are decoded only when they are drawn, and what is kept
// decoded stays within a budget: a note full of huge pictures opens at once
// and never takes more memory than its bytes and the budget. Whatever is
// shown, the pictures' bytes stay as they were.

#include "EditorFixtures.h"

#include "editor/BodyBridge.h"
#include "editor/NoteEditor.h"
#include "editor/PictureCache.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>

using namespace corvanta;
using namespace corvanta::testing;

Q_DECLARE_METATYPE(corvanta::Picture)

namespace {

Picture png(QSize size, QColor color)
{
    return Picture{::testing::imageBytes(size, color, "PNG"), "png"};
}

quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small, well-formed PNG whose header claims another size: what a picture
// bomb looks like before it is decoded.
QByteArray pngClaiming(QSize claimed)
{
    QByteArray bytes = ::testing::imageBytes(QSize(2, 2), Qt::red, "PNG");
    // The IHDR chunk follows the 8-byte signature: length, type, width,
    // height, five more bytes, then the CRC of type and data.
    qToBigEndian<quint32>(quint32(claimed.width()), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(claimed.height()), bytes.data() + 20);
    qToBigEndian<quint32>(crc32(QByteArrayView(bytes).sliced(12, 17)), bytes.data() + 29);
    return bytes;
}

// Shows `body` in `editor`, of `size`, and waits until it is on the screen.
bool showNote(NoteEditor &editor, const NoteBody &body, QSize size)
{
    editor.resize(size);
    editor.setBody(body);
    editor.show();
    return QTest::qWaitForWindowExposed(&editor);
}

// Where picture paragraph `index` starts, in viewport coordinates, once it
// is scrolled into view.
QPoint scrollToParagraph(NoteEditor &editor, int index)
{
    const QTextBlock block = editor.document()->findBlockByNumber(index);
    const QRectF rect = editor.document()->documentLayout()->blockBoundingRect(block);
    editor.verticalScrollBar()->setValue(int(rect.top()) - 10);
    return QPoint(int(rect.left()), int(rect.top()) - editor.verticalScrollBar()->value());
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        PictureCache::shared().clear();
        PictureCache::shared().setBudget(PictureCache::DefaultBudget);
    }

    void decodesWhatFitsAndNothingElse_data()
    {
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<int>("outcome");
        const auto outcome = [](PictureCache::Outcome value) { return int(value); };
        QTest::newRow("png") << png(QSize(30, 20), Qt::red) << outcome(PictureCache::Outcome::Decoded);
        QTest::newRow("jpeg stored as bmp") << Picture{::testing::imageBytes(QSize(30, 20), Qt::red, "JPG"), "bmp"}
                                            << outcome(PictureCache::Outcome::Decoded);
        QTest::newRow("larger than the budget")
            << png(QSize(1000, 1000), Qt::red) << outcome(PictureCache::Outcome::TooLarge);
        QTest::newRow("small file claiming 60000 x 60000")
            << Picture{pngClaiming(QSize(60000, 60000)), "png"} << outcome(PictureCache::Outcome::TooLarge);
        QTest::newRow("not a picture") << Picture{"just some text", "png"}
                                       << outcome(PictureCache::Outcome::Unreadable);
        QTest::newRow("cut short") << Picture{::testing::imageBytes(QSize(300, 300), Qt::red, "JPG").left(200), "jpg"}
                                   << outcome(PictureCache::Outcome::Unreadable);
    }
    void decodesWhatFitsAndNothingElse()
    {
        QFETCH(Picture, picture);
        QFETCH(int, outcome);
        PictureCache &cache = PictureCache::shared();
        cache.setBudget(1 << 20);
        const QTextImageFormat format = pictureFormat(picture, QTextCharFormat());
        const QSize size = format.property(noteprops::PictureSize).toSize();
        const PictureCache::Lookup lookup = cache.find(format.name(), picture, size, PictureCache::Use::Page);
        QCOMPARE(int(lookup.outcome), outcome);
        if (lookup.outcome == PictureCache::Outcome::Decoded) {
            QCOMPARE(lookup.image.size(), QSize(30, 20));
            QCOMPARE(size, QSize(30, 20));
            QCOMPARE(cache.used(), lookup.image.sizeInBytes());
        } else {
            QVERIFY(lookup.image.isNull());
            QCOMPARE(cache.used(), 0);
        }
        // Asked again, the same answer, from what was learnt the first time.
        QCOMPARE(int(cache.find(format.name(), picture, size, PictureCache::Use::Page).outcome), outcome);
    }

    void picturesAreDecodedWhenShownAndKeptWithinTheBudget()
    {
        const QSize size(400, 300);
        const QList<QColor> colors{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        std::vector<Paragraph> paragraphs;
        for (const QColor &color : colors)
            paragraphs.push_back(para(paLeft, {png(size, color)}));
        const NoteBody body = bodyOf(std::move(paragraphs));
        PictureCache &cache = PictureCache::shared();
        cache.setBudget(3 * PictureCache::costOf(size));

        NoteEditor editor;
        editor.resize(600, 500);
        editor.setBody(body);
        QCOMPARE(cache.used(), 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // All laid out at their full size; only the two in view decoded.
        QVERIFY(editor.document()->documentLayout()->documentSize().height() >= colors.size() * size.height());
        QVERIFY(cache.used() <= 2 * PictureCache::costOf(size));
        for (int index : {0, 3, 5, 1, 4, 2}) {
            const QPoint corner = scrollToParagraph(editor, index);
            QCoreApplication::processEvents(); // a turn of the loop between screens, as in the window
            const QImage shown = editor.viewport()->grab().toImage();
            QCOMPARE(QColor(shown.pixel(corner + QPoint(size.width() / 2, size.height() / 2))), colors[index]);
            QVERIFY2(cache.used() <= cache.budget(), qPrintable(QString::number(cache.used())));
        }
        QVERIFY(editor.body() == body);
    }

    // A large picture decodes on a worker: the window draws its frame at
    // once and the picture when it is ready.
    void aLargePictureIsDrawnWhenItHasDecoded()
    {
        const QSize size(1200, 1000);
        QVERIFY(PictureCache::costOf(size) > PictureCache::SmallPicture);
        const NoteBody body = bodyOf({para(paLeft, {png(size, Qt::darkGreen)})});
        NoteEditor editor;
        QVERIFY(showNote(editor, body, QSize(700, 600)));
        const QPoint inside = scrollToParagraph(editor, 0) + QPoint(200, 200);
        // Showing the window has drawn it once already: start afresh.
        PictureCache::shared().clear();
        QCOMPARE(QColor(editor.viewport()->grab().toImage().pixel(inside)), QColor(0xf4, 0xf4, 0xf4));
        QTRY_COMPARE(QColor(editor.viewport()->grab().toImage().pixel(inside)), QColor(Qt::darkGreen));
        QCOMPARE(PictureCache::shared().used(), PictureCache::costOf(size));
        QVERIFY(editor.body() == body);
    }

    // Two pictures on show that do not fit in the budget together: one is
    // drawn, the other says why not, and they do not push each other out
    // of the cache over and over.
    void picturesThatDoNotFitTogetherDoNotTakeTurns()
    {
        const QSize size(1100, 1000);
        const NoteBody body =
            bodyOf({para(paLeft, {png(size, Qt::darkGreen)}), para(paLeft, {png(size, Qt::darkBlue)})});
        PictureCache &cache = PictureCache::shared();
        cache.setBudget(PictureCache::costOf(size) * 3 / 2);
        NoteEditor editor;
        QVERIFY(showNote(editor, body, QSize(1200, 2200)));
        const QPoint first = scrollToParagraph(editor, 0) + QPoint(500, 500);
        const QPoint second = first + QPoint(0, size.height());
        const auto shown = [&] {
            const QImage image = editor.viewport()->grab().toImage();
            return QList<QColor>{QColor(image.pixel(first)), QColor(image.pixel(second))};
        };
        QTRY_VERIFY(!cache.isDecoding() && shown().contains(QColor(Qt::darkGreen)));
        QTest::qWait(300);
        QVERIFY(!cache.isDecoding());
        QCOMPARE(shown(), (QList<QColor>{Qt::darkGreen, QColor(0xf4, 0xf4, 0xf4)}));
        QCOMPARE(cache.used(), PictureCache::costOf(size));
    }

    // Ctrl+End lands far down in the last of two such pictures: what is in
    // view is a picture or the sentence that says why it is not shown,
    // never a blank frame whose reason is out of sight.
    void theEndOfANoteOfLargePicturesShowsAPictureOrWhyNot()
    {
        const QSize size(1100, 1000);
        const NoteBody body =
            bodyOf({para(paLeft, {run(0, "Pictures")}), para(paLeft, {png(size, Qt::darkRed)}),
                    para(paLeft, {png(size, Qt::darkGreen)}), para(paLeft, {png(size, Qt::darkBlue)})});
        PictureCache &cache = PictureCache::shared();
        cache.setBudget(PictureCache::costOf(size) * 3 / 2);
        NoteEditor editor;
        QVERIFY(showNote(editor, body, QSize(380, 320)));
        editor.setFocus();
        QTest::keyClick(editor.viewport(), Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!editor.isLoading() && editor.verticalScrollBar()->value() > 0);
        const auto explained = [&] {
            if (cache.isDecoding())
                return false;
            const QImage shown = editor.viewport()->grab().toImage();
            for (int y = 0; y < shown.height(); y += 2) {
                for (int x = 0; x < shown.width(); x += 2) {
                    const QColor pixel(shown.pixel(x, y));
                    if (pixel == QColor(Qt::darkGreen) || pixel == QColor(Qt::darkBlue) || pixel == QColor(Qt::black))
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY(explained());
    }

    void aPictureTooLargeToShowSaysSoAndKeepsItsBytes()
    {
        const QSize size(500, 400);
        const NoteBody body = bodyOf(
            {para(paLeft, {run(0, "above")}), para(paLeft, {png(size, Qt::red)}), para(paLeft, {run(0, "below")})});
        PictureCache::shared().setBudget(PictureCache::costOf(size) - 1);

        NoteEditor editor;
        QVERIFY(showNote(editor, body, QSize(700, 600)));
        const QPoint corner = scrollToParagraph(editor, 1);
        const QImage shown = editor.viewport()->grab().toImage();
        // The frame keeps the picture's place; what fills it is not the picture.
        const QColor inside(shown.pixel(corner + QPoint(size.width() / 2, size.height() / 2)));
        QVERIFY2(inside != QColor(Qt::red), qPrintable(inside.name()));
        QCOMPARE(QColor(shown.pixel(corner + QPoint(size.width() - 1, size.height() - 1))), QColor(Qt::gray));
        QCOMPARE(PictureCache::shared().used(), 0);
        QVERIFY(editor.body() == body);
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
