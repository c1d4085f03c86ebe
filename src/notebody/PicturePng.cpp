#include "notebody/PicturePng.h"

#include "notebody/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace corvanta {
namespace {

constexpr int DotsPerMeter96Dpi = 3780; // 96 / 0.0254, rounded
// Qt's PNG writer takes a quality from 0 to 100 for zlib's levels 9 to 0:
// 80 is level 1, the fastest that compresses; -1 is zlib's default.
constexpr int QuickQuality = 80;

} // namespace

std::optional<PngPicture> pictureAsPng(const Picture &picture, PngEffort effort)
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
    QImage image = decodePicture(picture);
    if (image.isNull())
        return std::nullopt;
    // A note's pixel is a pixel of a 96 dpi screen, the size the editor
    // shows. Set, not left to QImage, whose default is the screen's with a
    // window and 100 dpi without one: the window's export and the command
    // line's would differ in their bytes.
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    PngPicture out{QByteArray(), image.size()};
    QBuffer sink(&out.png);
    sink.open(QIODevice::WriteOnly);
    if (!image.save(&sink, "PNG", effort == PngEffort::Quick ? QuickQuality : -1))
        return std::nullopt;
    return out;
}

} // namespace corvanta
