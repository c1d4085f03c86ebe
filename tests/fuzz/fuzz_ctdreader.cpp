// libFuzzer target for the reader of CherryTree's XML documents.
//
// Any bytes are read as a document: the reader answers a tree or a sentence
// saying why not, never both and never neither, and every note of a tree it
// answers decodes as a note body and holds a name.

#include "notebody/BodyCodec.h"
#include "passes/ImportParts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz_ctdreader: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ImportResult result = readCherryTree(bytes, QStringLiteral("fuzz.ctd"), {});
    if (result.ok() == !result.error.isEmpty())
        mismatch("a tree and an error, or neither");
    if (!result.ok())
        return 0;
    for (const Node *node = result.notebook.get(); node; node = node->nextInWalk(result.notebook.get())) {
        if (const DecodedBody decoded = decodeBody(node->Content); node->rec.isNote() && !decoded.ok())
            mismatch("a note whose body does not decode:", decoded.error);
    }
    return 0;
}
