#include "document/Utf8.h"

#include <QString>
#include <QtEndian>

#include <bit>
#include <cstring>

// The fast check needs SSSE3, which the compiler is told to use for it
// alone; whether the processor has it is asked at run time.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CORVANTA_UTF8_SSSE3 1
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

#ifdef CORVANTA_UTF8_SSSE3

#define CORVANTA_TARGET_SSSE3 __attribute__((target("ssse3")))

// The check by table lookups of Keiser and Lemire ("Validating UTF-8 in less
// than one instruction per byte", 2021), sixteen bytes at a time. Every
// pair of a byte and the one before it is looked up by three nibbles (the
// first byte's high and low one and the second's high one) in three tables
// of error bits; a bit set in all three is an error. What pairs cannot
// tell (the third and fourth bytes of a long sequence) is settled by
// comparing each byte two and three places back with the leads E0 and F0.
namespace lookup {

constexpr quint8 TooShort = 1 << 0;     // a lead, then no continuation byte
constexpr quint8 TooLong = 1 << 1;      // ASCII, then a continuation byte
constexpr quint8 Overlong3 = 1 << 2;    // E0 80..9F
constexpr quint8 TooLarge = 1 << 3;     // F4 90..BF, F5.. 90..BF
constexpr quint8 Surrogate = 1 << 4;    // ED A0..BF
constexpr quint8 Overlong2 = 1 << 5;    // C0 or C1, then a continuation byte
constexpr quint8 TooLarge1000 = 1 << 6; // F5.. 80..8F
constexpr quint8 Overlong4 = 1 << 6;    // F0 80..8F
constexpr quint8 TwoContinuations = 1 << 7;
constexpr quint8 Carry = TooShort | TooLong | TwoContinuations;

alignas(16) constexpr quint8 FirstHigh[16] = {
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong, // 0_______
    TwoContinuations,
    TwoContinuations,
    TwoContinuations,
    TwoContinuations,                               // 10______
    TooShort | Overlong2,                           // 1100____
    TooShort,                                       // 1101____
    TooShort | Overlong3 | Surrogate,               // 1110____
    TooShort | TooLarge | TooLarge1000 | Overlong4, // 1111____
};
alignas(16) constexpr quint8 FirstLow[16] = {
    Carry | Overlong3 | Overlong2 | Overlong4, // ____0000
    Carry | Overlong2,                         // ____0001
    Carry,
    Carry,
    Carry | TooLarge, // ____0100
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000 | Surrogate, // ____1101
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
};
alignas(16) constexpr quint8 SecondHigh[16] = {
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,                                                                      // 0_______
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge1000 | Overlong4, // 1000____
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge,                 // 1001____
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,                 // 101_____
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,
    TooShort,
    TooShort,
    TooShort,
    TooShort, // 11______
};
// A block ending in a lead whose sequence goes on past it: the last byte
// at C0 or more, the second last at E0 or more, the third last at F0 or more.
alignas(16) constexpr quint8 LastComplete[16] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1,
};

CORVANTA_TARGET_SSSE3 inline __m128i load(const quint8 *table)
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(table));
}

CORVANTA_TARGET_SSSE3 inline __m128i highNibbles(__m128i bytes)
{
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

class Blocks {
public:
    CORVANTA_TARGET_SSSE3 void add(__m128i bytes)
    {
        if (_mm_movemask_epi8(bytes) == 0) {
            // ASCII: fine unless a sequence before it was left unfinished.
            m_errors = _mm_or_si128(m_errors, m_unfinished);
            m_unfinished = _mm_setzero_si128();
            m_previous = bytes;
            return;
        }
        const __m128i before1 = _mm_alignr_epi8(bytes, m_previous, 15);
        const __m128i pairs =
            _mm_and_si128(_mm_and_si128(_mm_shuffle_epi8(load(FirstHigh), highNibbles(before1)),
                                        _mm_shuffle_epi8(load(FirstLow), _mm_and_si128(before1, _mm_set1_epi8(0x0F)))),
                          _mm_shuffle_epi8(load(SecondHigh), highNibbles(bytes)));
        // Bytes that must be a third or fourth byte: two places after E0.. or three after F0...
        const __m128i third = _mm_subs_epu8(_mm_alignr_epi8(bytes, m_previous, 14), _mm_set1_epi8(char(0xE0 - 0x80)));
        const __m128i fourth = _mm_subs_epu8(_mm_alignr_epi8(bytes, m_previous, 13), _mm_set1_epi8(char(0xF0 - 0x80)));
        const __m128i wanted = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(char(0x80)));
        m_errors = _mm_or_si128(m_errors, _mm_xor_si128(wanted, pairs));
        m_unfinished = _mm_subs_epu8(bytes, load(LastComplete));
        m_previous = bytes;
    }
    // Whether all bytes added are valid and no sequence is left unfinished.
    CORVANTA_TARGET_SSSE3 bool valid() const
    {
        const __m128i errors = _mm_or_si128(m_errors, m_unfinished);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(errors, _mm_setzero_si128())) == 0xFFFF;
    }

private:
    __m128i m_previous = _mm_setzero_si128();
    __m128i m_unfinished = _mm_setzero_si128();
    __m128i m_errors = _mm_setzero_si128();
};

CORVANTA_TARGET_SSSE3 bool isValid(QByteArrayView bytes)
{
    Blocks blocks;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 16; p += 16)
        blocks.add(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    if (p < end) {
        // The rest padded with zeros, which are ASCII: a sequence cut short
        // by the end meets them where it wants a continuation byte.
        alignas(16) char last[16] = {};
        std::memcpy(last, p, size_t(end - p));
        blocks.add(_mm_load_si128(reinterpret_cast<const __m128i *>(last)));
    }
    return blocks.valid();
}

// The same steps as Blocks, thirty-two bytes at a time where the processor
// has AVX2: the tables are looked up in each half alike, and the bytes one
// to three places back may come from the other half or the block before.
#define CORVANTA_TARGET_AVX2 __attribute__((target("avx2")))

CORVANTA_TARGET_AVX2 inline __m256i load256(const quint8 *table)
{
    return _mm256_broadcastsi128_si256(load(table));
}

CORVANTA_TARGET_AVX2 inline __m256i highNibbles256(__m256i bytes)
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

// `bytes` moved `places` up, with the last bytes of `previous` in front.
template <int places> CORVANTA_TARGET_AVX2 inline __m256i before(__m256i bytes, __m256i previous)
{
    return _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(previous, bytes, 0x21), 16 - places);
}

alignas(32) constexpr quint8 LastComplete32[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1,
};

class Blocks32 {
public:
    CORVANTA_TARGET_AVX2 Blocks32() : m_previous(_mm256_setzero_si256()), m_unfinished(m_previous), m_errors(m_previous)
    {
    }
    CORVANTA_TARGET_AVX2 void add(__m256i bytes)
    {
        if (_mm256_movemask_epi8(bytes) == 0) {
            m_errors = _mm256_or_si256(m_errors, m_unfinished);
            m_unfinished = _mm256_setzero_si256();
            m_previous = bytes;
            return;
        }
        const __m256i before1 = before<1>(bytes, m_previous);
        const __m256i pairs = _mm256_and_si256(
            _mm256_and_si256(_mm256_shuffle_epi8(load256(FirstHigh), highNibbles256(before1)),
                             _mm256_shuffle_epi8(load256(FirstLow), _mm256_and_si256(before1, _mm256_set1_epi8(0x0F)))),
            _mm256_shuffle_epi8(load256(SecondHigh), highNibbles256(bytes)));
        const __m256i third = _mm256_subs_epu8(before<2>(bytes, m_previous), _mm256_set1_epi8(char(0xE0 - 0x80)));
        const __m256i fourth = _mm256_subs_epu8(before<3>(bytes, m_previous), _mm256_set1_epi8(char(0xF0 - 0x80)));
        const __m256i wanted = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
        m_errors = _mm256_or_si256(m_errors, _mm256_xor_si256(wanted, pairs));
        m_unfinished = _mm256_subs_epu8(bytes, _mm256_load_si256(reinterpret_cast<const __m256i *>(LastComplete32)));
        m_previous = bytes;
    }
    CORVANTA_TARGET_AVX2 bool valid() const
    {
        const __m256i errors = _mm256_or_si256(m_errors, m_unfinished);
        return _mm256_testz_si256(errors, errors) != 0;
    }

private:
    __m256i m_previous;
    __m256i m_unfinished;
    __m256i m_errors;
};

CORVANTA_TARGET_AVX2 bool isValid32(QByteArrayView bytes)
{
    Blocks32 blocks;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 32; p += 32)
        blocks.add(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
    if (p < end) {
        alignas(32) char last[32] = {};
        std::memcpy(last, p, size_t(end - p));
        blocks.add(_mm256_load_si256(reinterpret_cast<const __m256i *>(last)));
    }
    return blocks.valid();
}

} // namespace lookup

#endif

} // namespace

bool hasUtf8Check(Utf8Check check)
{
    switch (check) {
    case Utf8Check::Scalar:
        return true;
#ifdef CORVANTA_UTF8_SSSE3
    case Utf8Check::Ssse3: {
        static const bool has = __builtin_cpu_supports("ssse3");
        return has;
    }
    case Utf8Check::Avx2: {
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
    }
#endif
    default:
        return false;
    }
}

bool isValidUtf8(QByteArrayView bytes, Utf8Check check)
{
    switch (check) {
#ifdef CORVANTA_UTF8_SSSE3
    case Utf8Check::Avx2:
        return lookup::isValid32(bytes);
    case Utf8Check::Ssse3:
        return lookup::isValid(bytes);
#endif
    default:
        return isValidScalar(bytes);
    }
}

bool isValidUtf8(QByteArrayView bytes)
{
    // A few bytes are checked sooner one by one.
    static const bool hasAvx2 = hasUtf8Check(Utf8Check::Avx2);
    static const bool hasSsse3 = hasUtf8Check(Utf8Check::Ssse3);
    if (hasAvx2 && bytes.size() >= 32)
        return isValidUtf8(bytes, Utf8Check::Avx2);
    if (hasSsse3 && bytes.size() >= 16)
        return isValidUtf8(bytes, Utf8Check::Ssse3);
    return isValidScalar(bytes);
}

qint64 utf8Size(QStringView text)
{
    // Qt puts a replacement in a lone surrogate's place; which one it puts
    // has changed between versions, so it is asked once.
    static const qint64 loneSurrogate = QString(QChar(0xD800)).toUtf8().size();
    qint64 size = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            size += loneSurrogate;
        } else {
            size += 3;
        }
    }
    return size;
}

} // namespace corvanta
