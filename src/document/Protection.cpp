/*
 * Seals a payload behind a password and opens it again: a header of fixed length, then the chunks
 * of one libsodium secretstream. Argon2id turns the password into a key, and a keyed hash in the
 * header tells a wrong password before any chunk is opened. Both directions are QIODevices over a
 * raw device. The reader hands out one window of opened chunks while the next is opened in the
 * background; the writer rotates three panes through filling, sealing and writing out. A writer
 * has to be opened, given exactly the announced number of bytes, and then finished; a reader opens
 * itself when constructed.
 */
#include "document/Protection.h"

#include "document/ChunkWindow.h"
#include "document/FileBuffer.h"

#include <QCoreApplication>
#include <QtEndian>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace corvanta {
namespace {

using namespace protection;

// Where each field of the header lies.
namespace field {
// The fields follow one another without gaps, and each size byte stands right before the bytes it
// measures: the 16 bytes of salt at 45 end at 60, so the check's size byte is at 61. Moving one
// offset moves all those after it and makes existing files unreadable.
constexpr int Version = 16;
constexpr int HeaderSizeField = 18;
constexpr int Ops = 20;
constexpr int Memory = 24;
constexpr int ChunkSize = 32;
constexpr int PayloadSize = 36;
constexpr int SaltSizeField = 44;
constexpr int Salt = 45;
constexpr int CheckSizeField = 61;
constexpr int Check = 62;
constexpr int StreamSizeField = 94;
constexpr int Stream = 95;
} // namespace field

// Part of the file format: with other text here, the right password for an existing file would be
// reported as wrong.
constexpr char CheckMessage[] = "Corvanta key check";

// The header layout and the format's sizes are held to libsodium's own constants at compile time,
// because the calls below read and write that many bytes through bare pointers.
static_assert(field::Stream + StreamHeaderSize == HeaderSize);
static_assert(StreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);
static_assert(ChunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(KeySize == crypto_secretstream_xchacha20poly1305_KEYBYTES);
static_assert(SaltSize == crypto_pwhash_argon2id_SALTBYTES);

bool sodiumReady()
{
    // sodium_init() gives 0 the first time, 1 when the library was already set up and -1 on
    // failure. The static runs it once, even when several threads arrive together.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

EnvelopeProblem problem(EnvelopeProblem::Kind kind, const QString &message, qint64 offset = -1)
{
    return {kind, offset, message};
}

EnvelopeProblem noMemory()
{
    return problem(EnvelopeProblem::NoMemory,
                   QCoreApplication::translate("Protection", "There is not enough memory to open the protected file."));
}

std::unique_ptr<SecretBytes> secretOf(qsizetype size)
{
    // Null stands for any failed allocation, so callers test the pointer alone and never meet a
    // SecretBytes without memory.
    auto secret = std::make_unique<SecretBytes>(size);
    return secret->isAllocated() ? std::move(secret) : nullptr;
}

qint64 chunkCount(qint64 payloadSize, qint64 chunkSize)
{
    // Rounds up, but never below one, because an empty payload still has its final chunk. With
    // chunks of 100 bytes, 0 and 100 bytes take one chunk and 101 take two.
    return std::max<qint64>(1, (payloadSize + chunkSize - 1) / chunkSize);
}

bool costAllowed(const KeyCost &cost)
{
    // The costs come from a header that nothing has verified yet. The upper bounds keep a damaged
    // one from demanding hours or more memory than the machine has; the lower ones are the least
    // Argon2id accepts.
    return cost.ops >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.ops <= MaxOpsCost &&
        cost.memory >= crypto_pwhash_argon2id_MEMLIMIT_MIN && cost.memory <= MaxMemoryCost;
}

EnvelopeProblem badParameters(const QString &what)
{
    // `what` continues the sentence after "its header", so callers pass a phrase that starts with
    // a verb.
    return problem(
        EnvelopeProblem::BadParameters,
        QCoreApplication::translate(
            "Protection", "The protected file cannot be opened: its header %1, which this program never writes.")
            .arg(what));
}

// The fields that need no key, checked in the order a reader meets them.
EnvelopeProblem checkFields(const EnvelopeHeader &header, const char *raw)
{
    // The cast matters where char is signed: a size byte of 200 would otherwise read as -56 and be
    // shown so in the message.
    if (quint8(raw[field::SaltSizeField]) != SaltSize)
        return badParameters(QCoreApplication::translate("Protection", "gives the salt %1 bytes instead of %2")
                                 .arg(quint8(raw[field::SaltSizeField]))
                                 .arg(SaltSize));
    if (quint8(raw[field::CheckSizeField]) != CheckSize)
        return badParameters(QCoreApplication::translate("Protection", "gives the key check %1 bytes instead of %2")
                                 .arg(quint8(raw[field::CheckSizeField]))
                                 .arg(CheckSize));
    if (quint8(raw[field::StreamSizeField]) != StreamHeaderSize)
        return badParameters(QCoreApplication::translate("Protection", "gives the nonce %1 bytes instead of %2")
                                 .arg(quint8(raw[field::StreamSizeField]))
                                 .arg(StreamHeaderSize));
    if (!costAllowed(header.cost))
        return badParameters(QCoreApplication::translate(
                                 "Protection",
                                 "asks for %1 passes over %2 MiB to derive the key (at most %3 passes over %4 MiB "
                                 "are allowed)")
                                 .arg(header.cost.ops)
                                 .arg(header.cost.memory >> 20)
                                 .arg(MaxOpsCost)
                                 .arg(MaxMemoryCost >> 20));
    // A chunk size of 0 has to stop here, since chunkCount() divides by it.
    if (header.chunkSize < 1 || header.chunkSize > MaxChunkSize)
        return badParameters(
            QCoreApplication::translate("Protection", "gives chunks of %1 bytes").arg(header.chunkSize));
    if (header.payloadSize < 0)
        return badParameters(QCoreApplication::translate("Protection", "gives a negative length"));
    return {};
}

} // namespace

// When libsodium cannot start or has no memory, m_data is left unset, which is what secretOf()
// looks for. m_size keeps the size asked for, so an empty secret reports 0 although a byte was
// allocated.
SecretBytes::SecretBytes(qsizetype size)
{
    if (!sodiumReady())
        return;
    // sodium_malloc refuses nothing for a size of 0; one byte keeps data() valid.
    m_data = static_cast<unsigned char *>(sodium_malloc(size_t(std::max<qsizetype>(size, 1))));
    if (m_data)
        m_size = size;
}

SecretBytes::~SecretBytes()
{
    // sodium_free wipes the bytes before it lets them go.
    if (m_data)
        sodium_free(m_data);
}

std::unique_ptr<SecretBytes> SecretBytes::fromPassword(QString &text)
{
    // The same password can be typed as different code points: é may come as U+00E9 or as e
    // followed by U+0301. Composed form turns both into the bytes C3 A9, so both derive the same
    // key.
    QString normal = text.normalized(QString::NormalizationForm_C);
    QByteArray utf8 = normal.toUtf8();
    auto secret = secretOf(utf8.size());
    if (secret && !utf8.isEmpty())
        std::memcpy(secret->data(), utf8.constData(), size_t(utf8.size()));
    // Runs whether or not the secret could be allocated. The caller's string comes back as the
    // same number of spaces, so a second attempt needs the password typed again.
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    normal.fill(QChar(u' '));
    text.fill(QChar(u' '));
    return secret;
}

KeyCost smallestKeyCost()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

KeyCost defaultKeyCost()
{
    if (qgetenv("CORVANTA_TEST_KEY_COST") == "cheap")
        return smallestKeyCost();
    // Two passes over 256 MiB. The cost is stored in each header and read back from there, so a
    // change here affects new keys only; older files still open while their cost stays within
    // costAllowed().
    return {2, quint64(256) << 20};
}

ProtectionKey::ProtectionKey(std::unique_ptr<SecretBytes> key, const KeyCost &cost, const QByteArray &salt)
    : m_key(std::move(key)),
      m_cost(cost),
      m_salt(salt)
{
}

SharedKey ProtectionKey::create(const SecretBytes &password, const KeyCost &cost)
{
    if (!sodiumReady())
        return nullptr;
    // A fresh salt makes each call give a different key even for the same password, so a key opens
    // only files that carry its own salt and cost.
    QByteArray salt(SaltSize, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return derive(password, cost, salt);
}

SharedKey ProtectionKey::derive(const SecretBytes &password, const KeyCost &cost, const QByteArray &salt)
{
    // Null covers every failure: no memory for the key, a salt of the wrong length, a cost out of
    // bounds, or crypto_pwhash() failing, which it does when it cannot get the memory the cost
    // asks for.
    auto key = secretOf(KeySize);
    if (!key || salt.size() != SaltSize || !costAllowed(cost))
        return nullptr;
    if (crypto_pwhash(key->data(), KeySize, reinterpret_cast<const char *>(password.data()),
                      static_cast<unsigned long long>(password.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()), cost.ops, size_t(cost.memory),
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return nullptr;
    return std::make_shared<const ProtectionKey>(std::move(key), cost, salt);
}

QByteArray ProtectionKey::checkValue() const
{
    QByteArray check(CheckSize, Qt::Uninitialized);
    // A keyed hash of a known text: the same key gives the same value each time, while the value
    // does not reveal the key, so it can stand in the header in the open. The terminating zero is
    // left out of the hashed text.
    crypto_generichash(reinterpret_cast<unsigned char *>(check.data()), CheckSize,
                       reinterpret_cast<const unsigned char *>(CheckMessage), sizeof CheckMessage - 1, bytes(),
                       KeySize);
    return check;
}

bool ProtectionKey::isDerivedFrom(const SecretBytes &password) const
{
    // Repeats the whole derivation with this key's own salt and cost, so it takes as long as an
    // unlock. False also comes back when the derivation itself failed.
    const SharedKey again = derive(password, m_cost, m_salt);
    return again && sodium_memcmp(again->bytes(), bytes(), KeySize) == 0;
}

qint64 EnvelopeHeader::envelopeSize() const
{
    // Each chunk grows by its 17 bytes of overhead. A payload of 250 bytes in chunks of 100 makes
    // 3 chunks: 119 + 250 + 51 = 420 bytes. An empty payload makes 119 + 17 = 136. The chunk size
    // must not be 0.
    return HeaderSize + payloadSize + chunkCount(payloadSize, chunkSize) * ChunkOverhead;
}

bool hasEnvelopeSignature(const QByteArray &start)
{
    return start.startsWith(QByteArrayView(Signature, SignatureSize));
}

EnvelopeProblem readEnvelopeHeader(QIODevice &in, qint64 fileSize, EnvelopeHeader &header)
{
    header.raw = QByteArray(HeaderSize, '\0');
    // A file shorter than the header is read as far as it goes, and `raw` is cut to that length,
    // so the tests below see only bytes that were really there.
    const qint64 got = readFully(in, header.raw.data(), std::min<qint64>(HeaderSize, fileSize));
    header.raw.truncate(got);
    if (!hasEnvelopeSignature(header.raw))
        return problem(EnvelopeProblem::NotProtected,
                       QCoreApplication::translate("Protection", "The file is not a protected notes file."));
    const char *raw = header.raw.constData();
    // Judged before the length and the other fields, since another version may lay out its header
    // differently. Having 18 bytes means that both version bytes, 16 and 17, were read.
    if (got >= field::HeaderSizeField && qFromLittleEndian<quint16>(raw + field::Version) != FormatVersion)
        return problem(
            EnvelopeProblem::NewerVersion,
            QCoreApplication::translate("Protection",
                                        "The file is protected in a later format (version %1) than this program reads.")
                .arg(qFromLittleEndian<quint16>(raw + field::Version)));
    if (got < HeaderSize)
        return problem(EnvelopeProblem::CutShort,
                       QCoreApplication::translate(
                           "Protection", "The protected file is cut short: it ends at byte %1, inside its header.")
                           .arg(got),
                       got);
    // From here on the header is whole, so reads at any of the field offsets stay inside it.
    if (qFromLittleEndian<quint16>(raw + field::HeaderSizeField) != HeaderSize)
        return badParameters(QCoreApplication::translate("Protection", "gives itself %1 bytes instead of %2")
                                 .arg(qFromLittleEndian<quint16>(raw + field::HeaderSizeField))
                                 .arg(HeaderSize));
    header.cost = {qFromLittleEndian<quint32>(raw + field::Ops), qFromLittleEndian<quint64>(raw + field::Memory)};
    header.chunkSize = qFromLittleEndian<quint32>(raw + field::ChunkSize);
    header.payloadSize = qFromLittleEndian<qint64>(raw + field::PayloadSize);
    header.salt = header.raw.mid(field::Salt, SaltSize);
    header.check = header.raw.mid(field::Check, CheckSize);
    header.streamHeader = header.raw.mid(field::Stream, StreamHeaderSize);
    // Has to pass before envelopeSize() is called below, which divides by the chunk size.
    if (EnvelopeProblem wrong = checkFields(header, raw))
        return wrong;
    // The payload's length is known, so a cut or lengthened file is told
    // before the key is derived, and a length no file can hold goes no
    // further.
    if (header.payloadSize > fileSize)
        return problem(EnvelopeProblem::CutShort,
                       QCoreApplication::translate("Protection", "The protected file is cut short: it ends at byte %1.")
                           .arg(fileSize),
                       fileSize);
    const qint64 expected = header.envelopeSize();
    if (fileSize < expected)
        return problem(
            EnvelopeProblem::CutShort,
            QCoreApplication::translate("Protection", "The protected file is cut short: it ends at byte %1 of %2.")
                .arg(fileSize)
                .arg(expected),
            fileSize);
    // Bytes after the final chunk are refused too, so the file's length must match the header
    // exactly.
    if (fileSize > expected)
        return problem(EnvelopeProblem::Damaged,
                       QCoreApplication::translate("Protection",
                                                   "The protected file is damaged at byte %1: it goes on past its end.")
                           .arg(expected),
                       expected);
    return {};
}

bool keyOpens(const ProtectionKey &key, const EnvelopeHeader &header)
{
    const QByteArray check = key.checkValue();
    // The lengths are compared first because sodium_memcmp() reads the same number of bytes from
    // both sides. It takes equally long wherever the first difference lies.
    return check.size() == header.check.size() &&
        sodium_memcmp(check.constData(), header.check.constData(), size_t(check.size())) == 0;
}

EnvelopeProblem unlockEnvelope(const EnvelopeHeader &header, const SecretBytes &password, SharedKey &key)
{
    SharedKey derived = ProtectionKey::derive(password, header.cost, header.salt);
    // A header that came through readEnvelopeHeader() has a valid salt length and cost, which
    // leaves memory as the likely reason for a null key.
    if (!derived)
        return noMemory();
    if (!keyOpens(*derived, header))
        return problem(EnvelopeProblem::WrongPassword,
                       QCoreApplication::translate("Protection", "The password is wrong."));
    // Set only on success: after a wrong password the caller still has the key it had before.
    key = std::move(derived);
    return {};
}

// ---- reading ----

namespace {

// Chunks are opened a window at a time, side by side: about this many plain
// bytes, so that the windows' buffers stay small beside the notes.
constexpr qint64 WindowBytes = qint64(4) << 20;
// What a writer's pane aims to hold, before rounding to whole chunks.
constexpr qint64 PaneBytes = qint64(1) << 20;

} // namespace

struct EnvelopeReader::Window {
    // Sealed bytes are as they stand in the file and need no protected memory. The opened bytes
    // and the stream states, from which chunks could be opened, do.
    QByteArray sealed;
    std::unique_ptr<SecretBytes> plain;
    std::unique_ptr<SecretBytes> states;
    // Last, so that it is waited for before the buffers it fills go.
    ChunkWindow chunks;
};

EnvelopeReader::EnvelopeReader(QIODevice &in, const EnvelopeHeader &header, const ProtectionKey &key,
                               qint64 windowChunks)
    : m_in(in),
      m_header(header)
{
    const qint64 chunks = chunkCount(header.payloadSize, header.chunkSize);
    // Chunks of 64 KiB give windows of 64; a payload of only 10 such chunks lowers that to 10. A
    // chunk larger than WindowBytes would divide to 0, so the count is raised to 1.
    m_windowChunks = std::clamp<qint64>(windowChunks > 0 ? windowChunks : WindowBytes / header.chunkSize, 1, chunks);
    const qint64 plainSize = std::min(m_windowChunks * header.chunkSize, std::max<qint64>(header.payloadSize, 1));
    m_state = secretOf(sizeof(ChunkWindow::State));
    bool allocated = m_state != nullptr;
    for (auto &window : m_windows) {
        window = std::make_unique<Window>();
        window->plain = secretOf(qsizetype(plainSize));
        window->states = secretOf(qsizetype(m_windowChunks * qint64(sizeof(ChunkWindow::State))));
        allocated = allocated && window->plain && window->states;
    }
    if (!allocated) {
        // The device stays closed here, so callers look at problem() before they read.
        m_problem = noMemory();
        return;
    }
    auto *state = reinterpret_cast<ChunkWindow::State *>(m_state->data());
    if (crypto_secretstream_xchacha20poly1305_init_pull(
            state, reinterpret_cast<const unsigned char *>(header.streamHeader.constData()), key.bytes()) != 0)
        fail(EnvelopeProblem::Damaged,
             QCoreApplication::translate("Protection", "The protected file is damaged in its header."));
    // Unbuffered, so that QIODevice does not keep opened bytes in a buffer of its own in ordinary
    // memory.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

EnvelopeReader::~EnvelopeReader() = default;

bool EnvelopeReader::fail(EnvelopeProblem::Kind kind, const QString &message)
{
    // The first problem stays: later failures are mostly its consequences and would hide the cause
    // and its offset.
    if (!m_problem)
        m_problem = corvanta::problem(kind, message, m_chunkOffset);
    setErrorString(m_problem.message);
    return false;
}

// Reads the sealed bytes of the window after the one being given out and
// starts opening it on another thread. False when the device failed.
bool EnvelopeReader::startNextWindow()
{
    Window &window = *m_windows[1 - m_current];
    const qint64 chunkSize = m_header.chunkSize;
    // m_requested counts the plain bytes already asked for, ahead of those given out. With 250
    // bytes in chunks of 100 and windows of 2, the first run takes 200 plain bytes (234 sealed);
    // the second takes one chunk of 50 (67 sealed) and ends the stream.
    const qint64 plainLeft = m_header.payloadSize - m_requested;
    const qint64 count = std::min(m_windowChunks, chunkCount(plainLeft, chunkSize));
    const qint64 plainSize = std::min(count * chunkSize, plainLeft);
    const qint64 sealedSize = plainSize + count * ChunkOverhead;
    if (window.sealed.size() < sealedSize)
        window.sealed.resize(sealedSize);
    if (readFully(m_in, window.sealed.data(), sealedSize) < sealedSize)
        return false;
    ChunkWindow::Run run;
    run.sealed = reinterpret_cast<const unsigned char *>(window.sealed.constData());
    run.plain = window.plain->data();
    run.states = reinterpret_cast<ChunkWindow::State *>(window.states->data());
    run.chunkSize = chunkSize;
    run.plainSize = plainSize;
    run.count = count;
    // Also true for an empty payload, where both are 0 and the single chunk is the final one.
    run.endsStream = plainSize == plainLeft;
    // The first chunk is authenticated together with the whole header, so a change to any header
    // byte makes that chunk fail to open. The writer passes the same bytes in seal().
    if (m_requested == 0) {
        run.firstAd = reinterpret_cast<const unsigned char *>(m_header.raw.constData());
        run.firstAdSize = HeaderSize;
    }
    m_requested += plainSize;
    window.chunks.start(run, *reinterpret_cast<ChunkWindow::State *>(m_state->data()));
    return true;
}

// Moves on to the window opened after the one given out. The plain bytes of
// the chunks before one that does not open are still given out; the failure
// is reported when the reading reaches it, as if the chunks came one by one.
bool EnvelopeReader::takeNextWindow()
{
    if (m_badChunkOffset >= 0) {
        m_chunkOffset = m_badChunkOffset;
        return fail(
            EnvelopeProblem::Damaged,
            QCoreApplication::translate("Protection", "The protected file is damaged at byte %1.").arg(m_chunkOffset));
    }
    Window &next = *m_windows[1 - m_current];
    // A read ahead that failed was only noted in m_readFailed, so that the window opened before it
    // could be given out first. It becomes an error here, when its bytes are needed.
    if (!next.chunks.isStarted() && (m_readFailed || !startNextWindow()))
        return fail(EnvelopeProblem::Unreadable, m_in.errorString());
    // The run is over before another is started below, so no two runs use the stream's state at
    // once.
    const qint64 opened = next.chunks.wait();
    // The window used up until now becomes the one to refill. m_plainData has to point into the
    // new window before startNextWindow() overwrites the old one.
    m_current = 1 - m_current;
    const ChunkWindow::Run &chunks = next.chunks.run();
    m_plainData = reinterpret_cast<const char *>(chunks.plain);
    // The last chunk may be short: one opened chunk of 100 that ends a payload with 50 bytes gives
    // 50, not 100.
    m_plainSize = std::min(opened * chunks.chunkSize, chunks.plainSize);
    m_plainUsed = 0;
    m_delivered += m_plainSize;
    // Counts in bytes of the sealed file, overhead included: two whole chunks of 100 move it on by
    // 234. It then stands at the start of the first chunk not opened.
    m_chunkOffset += m_plainSize + opened * ChunkOverhead;
    // After a bad chunk nothing more is read, and the next call reports it. Otherwise the stream
    // is either complete or the following window starts opening while this one is consumed.
    if (opened < chunks.count)
        m_badChunkOffset = m_chunkOffset;
    else if (chunks.endsStream)
        m_finished = true;
    else
        m_readFailed = !startNextWindow();
    return true;
}

qint64 EnvelopeReader::readData(char *data, qint64 maxSize)
{
    if (m_problem)
        return -1;
    qint64 given = 0;
    while (given < maxSize) {
        // A loop, since a window can come back with no plain bytes at all: its first chunk was
        // bad, or the payload is empty. The next turn then meets the failure or the end.
        if (m_plainUsed == m_plainSize) {
            if (m_finished)
                break;
            // Bytes copied before the failure are still returned; the next call finds m_problem
            // set and returns -1.
            if (!takeNextWindow())
                return given > 0 ? given : -1;
        }
        const qint64 now = std::min(maxSize - given, m_plainSize - m_plainUsed);
        std::memcpy(data + given, m_plainData + m_plainUsed, size_t(now));
        m_plainUsed += now;
        given += now;
    }
    return given;
}

// ---- writing ----

struct EnvelopeWriter::Pane {
    std::unique_ptr<SecretBytes> plain;
    // Plain bytes filled in so far; writeOut() sets it back to 0, which frees the pane for
    // filling.
    qint64 used = 0;
    bool endsStream = false;
    QByteArray sealed;
    QString writeError; // empty when its sealed bytes went out whole
    BackgroundJob job;  // sealing it, then writing it out
};

EnvelopeWriter::EnvelopeWriter(QIODevice &out, const ProtectionKey &key, qint64 payloadSize, qint64 chunkSize)
    : m_out(out),
      m_key(key),
      m_payloadSize(payloadSize),
      m_chunkSize(std::clamp<qint64>(chunkSize, 1, MaxChunkSize))
{
}

// The panes' jobs refer to the writer: they end before it goes.
EnvelopeWriter::~EnvelopeWriter()
{
    // The panes exist only once open() has run.
    for (auto &pane : m_panes) {
        if (pane)
            pane->job.wait();
    }
}

bool EnvelopeWriter::failWrite(const QString &reason)
{
    // Stays set, so later writes and finish() fail as well and a broken file cannot pass for a
    // whole one.
    m_failed = true;
    setErrorString(reason);
    return false;
}

bool EnvelopeWriter::open(OpenMode mode)
{
    // A pane holds whole chunks, because the reader finds chunk borders from the chunk size alone
    // and only the last chunk may be short. Chunks of 300 KiB give panes of 900 KiB; a chunk above
    // 1 MiB gets a pane to itself.
    m_paneSize = std::max<qint64>(1, PaneBytes / m_chunkSize) * m_chunkSize;
    // A smaller payload shrinks the pane to its own size. That pane is then the last one, so its
    // short final chunk is allowed.
    m_paneSize = std::min(m_paneSize, std::max<qint64>(m_payloadSize, 1));
    m_state = secretOf(sizeof(ChunkWindow::State));
    bool allocated = m_state != nullptr;
    for (auto &pane : m_panes) {
        pane = std::make_unique<Pane>();
        pane->plain = secretOf(qsizetype(m_paneSize));
        allocated = allocated && pane->plain;
    }
    if (!allocated)
        return failWrite(QCoreApplication::translate("Protection", "There is not enough memory to protect the file."));
    m_header = QByteArray(HeaderSize, '\0');
    char *raw = m_header.data();
    std::memcpy(raw, Signature, SignatureSize);
    qToLittleEndian<quint16>(FormatVersion, raw + field::Version);
    qToLittleEndian<quint16>(HeaderSize, raw + field::HeaderSizeField);
    qToLittleEndian<quint32>(m_key.cost().ops, raw + field::Ops);
    qToLittleEndian<quint64>(m_key.cost().memory, raw + field::Memory);
    qToLittleEndian<quint32>(quint32(m_chunkSize), raw + field::ChunkSize);
    // Written before any payload arrives, which is why writeData() and finish() hold the caller to
    // exactly this size.
    qToLittleEndian<qint64>(m_payloadSize, raw + field::PayloadSize);
    raw[field::SaltSizeField] = char(SaltSize);
    std::memcpy(raw + field::Salt, m_key.salt().constData(), SaltSize);
    raw[field::CheckSizeField] = char(CheckSize);
    std::memcpy(raw + field::Check, m_key.checkValue().constData(), CheckSize);
    raw[field::StreamSizeField] = char(StreamHeaderSize);
    auto *state = reinterpret_cast<ChunkWindow::State *>(m_state->data());
    // Puts a new random stream header into the last field. It must be in place before the header
    // is copied to the first pane and authenticated with the first chunk.
    crypto_secretstream_xchacha20poly1305_init_push(state, reinterpret_cast<unsigned char *>(raw + field::Stream),
                                                    m_key.bytes());
    if (!QIODevice::open(mode | QIODevice::Unbuffered))
        return false;
    // The header travels at the front of the first pane's sealed bytes, so with a payload to come
    // nothing reaches the device yet.
    m_panes[0]->sealed = m_header;
    // An empty payload is one empty final chunk.
    return m_payloadSize > 0 || handOver();
}

// Seals a pane's chunks one after another: each chunk's nonce takes in the
// authenticator of the one before, so one stream seals on one thread.
void EnvelopeWriter::seal(Pane &pane)
{
    auto *state = reinterpret_cast<ChunkWindow::State *>(m_state->data());
    qint64 at = 0;
    // Runs at least once, so a pane without bytes still yields the empty final chunk of an empty
    // payload.
    do {
        const qint64 size = std::min(m_chunkSize, pane.used - at);
        // Only the last chunk of the last pane gets the final tag. For 250 bytes in chunks of 100
        // that is the third, where 200 + 50 reaches pane.used.
        const bool last = pane.endsStream && at + size == pane.used;
        const qsizetype out = pane.sealed.size();
        // Appends, as the first pane already holds the header.
        pane.sealed.resize(out + size + ChunkOverhead);
        crypto_secretstream_xchacha20poly1305_push(
            state, reinterpret_cast<unsigned char *>(pane.sealed.data() + out), nullptr, pane.plain->data() + at,
            static_cast<unsigned long long>(size),
            m_firstChunk ? reinterpret_cast<const unsigned char *>(m_header.constData()) : nullptr,
            m_firstChunk ? HeaderSize : 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        // Needs no lock: handOver() waits for one pane's sealing to end before it starts the next.
        m_firstChunk = false;
        at += size;
    } while (at < pane.used);
}

// Runs on the pane's job, so the error is kept for the writer's thread.
void EnvelopeWriter::writeOut(Pane &pane)
{
    const char *data = pane.sealed.constData();
    qint64 left = pane.sealed.size();
    while (left > 0) {
        const qint64 written = m_out.write(data, left);
        // Zero counts as a failure too; otherwise a device that takes nothing would keep this loop
        // running forever.
        if (written <= 0) {
            pane.writeError = m_out.errorString();
            return;
        }
        data += written;
        left -= written;
    }
    // Emptied so that the next seal() on this pane appends from the start.
    pane.sealed.resize(0);
    pane.used = 0;
}

// Waits until the pane being written out is, and takes its error.
bool EnvelopeWriter::awaitWriting()
{
    if (m_writing < 0)
        return true;
    Pane &pane = *m_panes[m_writing];
    // The wait comes before writeError is read, since the job sets it on its own thread.
    pane.job.wait();
    m_writing = -1;
    return pane.writeError.isEmpty() || failWrite(pane.writeError);
}

// Three panes take turns: while one fills, the one filled before it is
// sealed and the one before that goes out to the device, each on a thread
// of its own. A stream seals on one thread only (each chunk's nonce takes in
// the authenticator of the one before), so sealing is the pace: filling and
// the disk keep up beside it instead of adding to it.
bool EnvelopeWriter::handOver()
{
    const int full = m_filling;
    const int sealed = m_sealing;
    // Set before the sealing job starts, because seal() reads it to choose the final tag.
    m_panes[full]->endsStream = m_taken == m_payloadSize;
    // Needed twice over: the stream's state must have passed this pane before the next is sealed,
    // and its sealed bytes are about to be written.
    if (sealed >= 0)
        m_panes[sealed]->job.wait();
    // One pane at a time uses the device, which keeps the file in order. The pane that comes free
    // here is the one to be filled next.
    if (!awaitWriting())
        return false;
    m_panes[full]->job.start([this, full] { seal(*m_panes[full]); });
    m_sealing = full;
    if (sealed >= 0) {
        m_panes[sealed]->job.start([this, sealed] { writeOut(*m_panes[sealed]); });
        m_writing = sealed;
    }
    // The indexes 0, 1 and 2 add up to 3, so subtracting the two busy ones leaves the free one:
    // full 1 and sealed 0 give 2. On the first call nothing is being sealed, and filling moves
    // from 0 to 1.
    m_filling = sealed >= 0 ? 3 - full - sealed : (full + 1) % 3;
    if (!m_panes[full]->endsStream)
        return true;
    // The last pane is seen through on the caller's thread: its sealing, the write before it, then
    // its own. Once the last payload byte is accepted, the device has been given everything.
    m_panes[full]->job.wait();
    m_sealing = -1;
    if (!awaitWriting())
        return false;
    writeOut(*m_panes[full]);
    return m_panes[full]->writeError.isEmpty() || failWrite(m_panes[full]->writeError);
}

qint64 EnvelopeWriter::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    // Refused before anything is copied, so no part of a write that is too long gets into the
    // file.
    if (size > m_payloadSize - m_taken) {
        failWrite(QCoreApplication::translate("Protection", "The notes file came out longer than announced."));
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        Pane &pane = *m_panes[m_filling];
        const qint64 now = std::min(size - done, m_paneSize - pane.used);
        std::memcpy(pane.plain->data() + pane.used, data + done, size_t(now));
        pane.used += now;
        m_taken += now;
        done += now;
        // The last pane is handed over even when it is not full. When it fills up just as the
        // payload ends, this still makes one call.
        if ((pane.used == m_paneSize || m_taken == m_payloadSize) && !handOver())
            return -1;
    }
    return size;
}

bool EnvelopeWriter::finish()
{
    if (m_failed)
        return false;
    // Too few bytes mean that the last pane was never handed over, so the file lacks its final
    // chunk. With the right count nothing is left to flush.
    if (m_taken != m_payloadSize)
        return failWrite(QCoreApplication::translate("Protection", "The notes file came out shorter than announced."));
    return true;
}

bool sealBytes(const QByteArray &plain, const ProtectionKey &key, QIODevice &out, qint64 chunkSize)
{
    EnvelopeWriter writer(out, key, plain.size(), chunkSize);
    return writer.open(QIODevice::WriteOnly) && writer.write(plain) == plain.size() && writer.finish();
}

bool EnvelopeReader::endReached()
{
    // For an empty payload no read has asked for a window yet, so its one chunk is opened, and
    // with it the header verified, only here.
    if (!m_problem && !m_finished && m_plainUsed == m_plainSize)
        takeNextWindow();
    return !m_problem && m_finished && m_plainUsed == m_plainSize;
}

EnvelopeProblem openBytes(QIODevice &in, const ProtectionKey &key, const EnvelopeHeader &header, QByteArray &plain,
                          qint64 windowChunks)
{
    EnvelopeReader reader(in, header, key, windowChunks);
    if (reader.problem())
        return reader.problem();
    plain = QByteArray(header.payloadSize, Qt::Uninitialized);
    // All or nothing: when a later chunk fails, the bytes of the chunks that did open are dropped
    // as well.
    if (readFully(reader, plain.data(), header.payloadSize) < header.payloadSize || !reader.endReached()) {
        plain.clear();
        return reader.problem() ? reader.problem() : problem(EnvelopeProblem::Unreadable, reader.errorString());
    }
    return {};
}

} // namespace corvanta
