// libFuzzer target for the Markdown reader of an import.
//
// Any bytes are read as a Markdown page whose every link leads to another
// note and whose pictures are the bytes themselves: the body that comes out
// encodes, and decodes to an equal body.

#include "notebody/BodyCodec.h"
#include "passes/ImportParts.h"

#include <QUuid>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QUuid target = QUuid::fromString(QStringLiteral("{5b0c6b0e-2a57-4a8e-9c1d-0f3c5e9d7a11}"));
    DocumentResolver resolver;
    resolver.resolveLink = [](const QString &address) -> std::optional<QUuid> {
        if (address.startsWith(u"https:"))
            return std::nullopt;
        return target;
    };
    resolver.resolvePicture = [&](const QString &) { return std::optional<QByteArray>(bytes); };
    const NoteBody body = markupToBody(ImportFormat::Markdown, QString::fromUtf8(bytes), resolver);
    const DecodedBody decoded = decodeBody(encodeBody(body));
    if (!decoded.ok() || !(decoded.body == body)) {
        std::fprintf(stderr, "fuzz_markdown: the body does not come back: %s\n", qPrintable(decoded.error));
        std::abort();
    }
    return 0;
}
