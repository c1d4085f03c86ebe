#include "document/Utf8.h"

#include <QtEndian>

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANTA_SSE2 1
#endif

namespace corvanta {
namespace {

// ASCII is passed over eight bytes at a time, up to the first byte that is
// not; other characters are decoded one by one.
bool isValidScalar(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    while (p < end) {
        if (end - p >= 8) {
            const quint64 high = qFromLittleEndian<quint64>(p) & HighBits;
            if (high == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(high) / 8;
        } else if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t c;
        const int length = decodeUtf8(p, end, c);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

#ifdef CORVANTA_SSE2

// Checks sixteen bytes at a time without a branch per character: every
// byte is classed at once (continuation byte, lead of a sequence of two,
// three or four, never allowed), a continuation byte must stand exactly
// where a lead before it asks for one, and the second byte after the leads
// E0, ED, F0 and F4 must lie in the range that rules out overlong forms,
// surrogates and values past U+10FFFF. Bytes are compared as signed, as
// SSE2 compares them: 0x80 is -128, 0xFF is -1.
class Utf8Blocks {
public:
    // Adds a block; false once anything so far is not valid.
    bool add(__m128i bytes)
    {
        if (_mm_movemask_epi8(bytes) == 0 && _mm_movemask_epi8(m_leads) == 0) {
            // ASCII after complete characters: nothing to check, no lead to remember.
            m_previous = bytes;
            m_leadOf2 = m_leadOf3 = m_leadOf4 = _mm_setzero_si128();
            return true;
        }
        const __m128i continuation = below(bytes, -64);                   // 80..BF
        const __m128i leadOf2 = _mm_and_si128(above(bytes, -65), below(bytes, 0)); // C0..FF
        const __m128i leadOf3 = _mm_and_si128(above(bytes, -33), below(bytes, 0)); // E0..FF
        const __m128i leadOf4 = _mm_and_si128(above(bytes, -17), below(bytes, 0)); // F0..FF
        const __m128i never = _mm_or_si128(_mm_and_si128(above(bytes, -65), below(bytes, -62)), // C0, C1
                                           _mm_and_si128(above(bytes, -12), below(bytes, 0)));  // F5..FF
        const __m128i wanted = _mm_or_si128(
            shifted<1>(leadOf2, m_leadOf2), _mm_or_si128(shifted<2>(leadOf3, m_leadOf3), shifted<3>(leadOf4, m_leadOf4)));
        const __m128i before = shifted<1>(bytes, m_previous);
        const __m128i outOfRange = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(is(before, 0xE0), below(bytes, -96)),   // E0 80..9F: overlong
                         _mm_and_si128(is(before, 0xED), above(bytes, -97))),  // ED A0..BF: surrogate
            _mm_or_si128(_mm_and_si128(is(before, 0xF0), below(bytes, -112)),  // F0 80..8F: overlong
                         _mm_and_si128(is(before, 0xF4), above(bytes, -113)))); // F4 90..BF: past U+10FFFF
        m_errors = _mm_or_si128(m_errors, _mm_or_si128(_mm_xor_si128(continuation, wanted), _mm_or_si128(never, outOfRange)));
        m_previous = bytes;
        m_leadOf2 = leadOf2;
        m_leadOf3 = leadOf3;
        m_leadOf4 = leadOf4;
        // The leads whose sequences go on into the next block.
        m_leads = _mm_or_si128(_mm_srli_si128(leadOf2, 15),
                               _mm_or_si128(_mm_srli_si128(leadOf3, 14), _mm_srli_si128(leadOf4, 13)));
        return _mm_movemask_epi8(m_errors) == 0;
    }

    // Whether everything added is valid and no sequence was left unfinished.
    bool finish() { return add(_mm_setzero_si128()); }

private:
    static __m128i below(__m128i bytes, char limit) { return _mm_cmplt_epi8(bytes, _mm_set1_epi8(limit)); }
    static __m128i above(__m128i bytes, char limit) { return _mm_cmpgt_epi8(bytes, _mm_set1_epi8(limit)); }
    static __m128i is(__m128i bytes, unsigned char value) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(value))); }
    // Each byte of `current` moved N places on, the last N of `previous` in front.
    template <int N> static __m128i shifted(__m128i current, __m128i previous)
    {
        return _mm_or_si128(_mm_slli_si128(current, N), _mm_srli_si128(previous, 16 - N));
    }

    __m128i m_previous = _mm_setzero_si128();
    __m128i m_leadOf2 = _mm_setzero_si128();
    __m128i m_leadOf3 = _mm_setzero_si128();
    __m128i m_leadOf4 = _mm_setzero_si128();
    __m128i m_leads = _mm_setzero_si128();
    __m128i m_errors = _mm_setzero_si128();
};

#endif

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
#ifdef CORVANTA_SSE2
    // A few bytes are checked sooner one by one.
    if (bytes.size() < 16)
        return isValidScalar(bytes);
    Utf8Blocks blocks;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 16; p += 16) {
        if (!blocks.add(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))))
            return false;
    }
    if (p < end) {
        // The rest padded with zeros, which are ASCII: a sequence cut short
        // by the end meets them where it wants a continuation byte.
        alignas(16) char last[16] = {};
        std::memcpy(last, p, size_t(end - p));
        if (!blocks.add(_mm_load_si128(reinterpret_cast<const __m128i *>(last))))
            return false;
    }
    return blocks.finish();
#else
    return isValidScalar(bytes);
#endif
}

} // namespace corvanta
