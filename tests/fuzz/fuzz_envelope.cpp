// libFuzzer target for the reader of protected notes files.
//
// Any bytes are read as an envelope. Whatever the header asks, the reader
// refuses it or opens it within the input's own size; an envelope sealed
// with the shared key (the seeds are) is opened, and what opens must be
// sealed again to an envelope that opens to the same bytes, and read as a
// notes file the same way as the plain bytes themselves are.

#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "document/Protection.h"

#include "FuzzKey.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "fuzz_envelope: %s\n", what);
    std::abort();
}

EnvelopeProblem openEnvelope(const QByteArray &bytes, QByteArray &plain, qint64 &chunkSize)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    EnvelopeHeader header;
    if (EnvelopeProblem wrong = readEnvelopeHeader(in, bytes.size(), header))
        return wrong;
    if (header.envelopeSize() != bytes.size())
        mismatch("a header was taken for another size");
    if (!keyOpens(testing::fuzzKey(), header))
        return {EnvelopeProblem::WrongPassword, -1, QStringLiteral("another key")};
    chunkSize = header.chunkSize;
    return openBytes(in, testing::fuzzKey(), header, plain);
}

LoadedNotes readAs(const QByteArray &bytes, bool sealed)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    if (sealed)
        return readProtectedNotes(
            in, bytes.size(), std::shared_ptr<const ProtectionKey>(&testing::fuzzKey(), [](const ProtectionKey *) {}));
    return readNotes(in, bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray plain;
    qint64 chunkSize = 0;
    const EnvelopeProblem problem = openEnvelope(bytes, plain, chunkSize);
    const LoadedNotes asNotes = readAs(bytes, true);
    if (problem) {
        if (problem.message.isEmpty())
            mismatch("a refusal without a message");
        if (!asNotes.error)
            mismatch("the notes reader opened what the envelope refused");
        return 0;
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!sealBytes(plain, testing::fuzzKey(), out, chunkSize))
        mismatch("sealing failed");
    QByteArray again;
    qint64 chunkAgain = 0;
    if (openEnvelope(out.data(), again, chunkAgain) || again != plain)
        mismatch("what was sealed again opened differently");
    const LoadedNotes direct = readAs(plain, false);
    if (direct.error.kind != asNotes.error.kind || direct.counts.notes != asNotes.counts.notes ||
        direct.counts.notebooks != asNotes.counts.notebooks)
        mismatch("the payload read through the envelope differs from the plain bytes");
    return 0;
}
