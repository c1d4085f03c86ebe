// libFuzzer target for the reader of CherryTree's XML documents.
//
// Any bytes are read as a document: the reader answers a tree or a sentence
// saying why not, never both and never neither, and every note of a tree it
// answers decodes as a note body and holds a name.

#include "ImportChecks.h"
#include "passes/ImportParts.h"

#include <cstdint>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ImportResult result = readCherryTree(bytes, QStringLiteral("fuzz.ctd"), {});
    fuzzing::checkImport(result, "fuzz_ctdreader");
    return 0;
}
