#include "notebody/PicturePng.h"

#include "notebody/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace corvanta {

std::optional<PngPicture> pictureAsPng(const Picture &picture)
{
    QBuffer source;
    source.setData(picture.data);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    if (reader.format() == "png") {
        // The size alone is read from the header; the bytes go out as they are.
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty())
            return PngPicture{picture.data, size};
    }
    const QImage image = decodePicture(picture);
    if (image.isNull())
        return std::nullopt;
    PngPicture out{QByteArray(), image.size()};
    QBuffer sink(&out.png);
    sink.open(QIODevice::WriteOnly);
    if (!image.save(&sink, "PNG"))
        return std::nullopt;
    return out;
}

} // namespace corvanta
