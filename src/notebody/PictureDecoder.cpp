/*
 * Reads pictures through Qt's image reader: each function sets up a reader over the stored bytes
 * for the length of one call and asks it for the size or for the image.
 */
#include "notebody/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace corvanta {
namespace {

// Reads the picture's bytes through a buffer that shares them.
class PictureReader {
public:
    explicit PictureReader(const Picture &picture)
    {
        m_source.setData(picture.data);
        m_source.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_source);
        m_reader.setFormat(picture.format.toLower());
        m_reader.setDecideFormatFromContent(true);
    }
    QImageReader &reader() { return m_reader; }

private:
    // Declared before the reader, so that it is destroyed after the reader that points to it.
    QBuffer m_source;
    QImageReader m_reader;
};

} // namespace

QSize pictureSize(const Picture &picture)
{
    PictureReader source(picture);
    const QSize size = source.reader().size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage decodePicture(const Picture &picture)
{
    PictureReader source(picture);
    return source.reader().read();
}

} // namespace corvanta
