// libFuzzer target for the note body codec.
//
// Any bytes are decoded as a note body; the plain-text rendering must cope
// with whatever comes out. A body that decodes (native or plain text) is what
// the editor shows and saves again, so encoding it must give bytes that
// decode to an equal body, and encoding that body must give the same bytes.
// The beginning shown while a large body decodes must be the first
// paragraphs of the whole wherever the whole decodes natively, and a native
// beginning comes only from bytes whose start decodes. The text scan that
// searches and text versions use must read a body exactly when the decoder
// does, and hand over the same text. A name extension at the end of the
// stored bytes is taken only when it is sound, and then the extension made
// again from the name it gave is exactly the bytes it was taken from.

#include "document/NameExtension.h"
#include "document/NodeRec.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

#include "ScannedBodyText.h"

#include <QByteArrayView>

#include <algorithm>
#include <optional>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "fuzz_bodycodec: %s\n", what);
    std::abort();
}

// The beginning for a budget taken from the input's own length.
void checkBeginning(QByteArrayView input, const DecodedBody &decoded)
{
    const qsizetype budget = qsizetype(input.size() * 2 / 3);
    const std::optional<NoteBody> beginning = decodeBodyBeginning(input, budget);
    if (!beginning)
        return;
    if (beginning->paragraphs.empty())
        mismatch("a beginning without a paragraph");
    // A text's encoding comes from all of it, so only a native whole must
    // begin with its beginning; a damaged one may have any.
    if (decoded.source != DecodedBody::Native)
        return;
    if (beginning->styles != decoded.body.styles || beginning->paragraphs.size() >= decoded.body.paragraphs.size() ||
        !std::equal(beginning->paragraphs.begin(), beginning->paragraphs.end(), decoded.body.paragraphs.begin()))
        mismatch("a beginning that the whole body does not begin with");
}

void checkTextScan(QByteArrayView input, const DecodedBody &decoded)
{
    testing::ScannedBodyText scanned;
    if (scanBodyText(input, scanned) != decoded.ok())
        mismatch("the text scan and the decoder disagree on whether a body reads");
    if (!decoded.ok())
        return;
    if (scanned.paragraphs != testing::paragraphTexts(decoded.body) || !scanned.inOrder)
        mismatch("the text scan hands over other text than the decoder reads");
    if (scanned.noteLinks != testing::noteLinksOf(decoded.body))
        mismatch("the text scan hands over other note links than the decoder reads");
}

} // namespace

// Tried with the record's name being whatever the extension's name would
// give: the first bytes of the input stand for the record's name.
void checkNameExtension(QByteArrayView input)
{
    TNodeRec rec;
    rec.setNameBytes(input.first(std::min<qsizetype>(input.size(), TNodeRec::MaxNameLength)));
    const qsizetype body = takeNameExtension(input, rec);
    if (body < 0 || body > input.size())
        mismatch("a name extension claims more than the stored bytes");
    if (body == input.size()) {
        if (!rec.FullName.isEmpty())
            mismatch("a name was taken without an extension");
        return;
    }
    if (rec.FullName.size() > TNodeRec::MaxFullNameLength || TNodeRec::recordHolds(rec.FullName))
        mismatch("a name extension gave a name it should not hold");
    if (nameExtension(rec) != input.sliced(body))
        mismatch("a name extension made again differs from the one taken");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    checkNameExtension(input);
    const DecodedBody decoded = decodeBody(input);
    checkBeginning(input, decoded);
    checkTextScan(input, decoded);
    const QString text = bodyToPlainText(decoded.body);

    if (decoded.source == DecodedBody::Failed) {
        if (decoded.error.isEmpty())
            mismatch("a body that does not decode comes without an error");
        if (decoded.body != NoteBody::empty())
            mismatch("a body that does not decode is not shown as an empty note");
        return 0;
    }
    // Empty bytes are an empty note, reported as native.
    if (decoded.source == DecodedBody::Native && !input.isEmpty() && !hasNativeSignature(input))
        mismatch("bytes without the signature decoded as a native body");

    const QByteArray encoded = encodeBody(decoded.body);
    const DecodedBody again = decodeBody(encoded);
    if (again.source != DecodedBody::Native)
        mismatch("an encoded body does not decode as a native body");
    if (again.body != decoded.body)
        mismatch("an encoded body decodes to a different body");
    if (bodyToPlainText(again.body) != text)
        mismatch("an encoded body gives a different plain text");
    if (encodeBody(again.body) != encoded)
        mismatch("encoding a decoded body again gives different bytes");
    if (encodedBodySize(decoded.body) != encoded.size())
        mismatch("the counted size of a body is not its encoded size");
    return 0;
}
