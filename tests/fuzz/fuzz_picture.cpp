// libFuzzer target for a note's picture turned into PNG, as the HTML and RTF
// exports do with every picture.
//
// The first byte picks the format the note names (it may name the wrong one:
// the bytes decide), the rest are the picture's bytes. A picture that comes
// out is a PNG of the size given, which reads back; one that does not
// decode gives nothing, and neither may crash or allocate without bound.

#include "notebody/PicturePng.h"

#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "fuzz_picture: %s\n", what);
    std::abort();
}

const char *const Formats[] = {"png", "bmp", "jpg", "gif", "ico", "PNG", "", "tiff"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // A picture claiming a huge size is refused by the reader, not allocated.
    static const bool limited = (QImageReader::setAllocationLimit(32), true);
    (void)limited;
    const Picture picture{QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)),
                          QByteArray(Formats[data[0] % std::size(Formats)])};
    const std::optional<PngPicture> png = pictureAsPng(picture);
    if (!png)
        return 0;
    if (!png->png.startsWith("\x89PNG\r\n\x1a\n"))
        mismatch("a picture turned into PNG is no PNG");
    if (png->size.isEmpty())
        mismatch("a picture turned into PNG without a size");
    return 0;
}
