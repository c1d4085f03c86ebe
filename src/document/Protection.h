#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace corvanta {

// A notes file behind a password is an envelope around the exact bytes of
// the plain notes file: a header (signature, version, the key derivation's
// cost and salt, a key check value, the stream's header), then the payload
// in chunks sealed one after the other with XChaCha20-Poly1305. The layout
// is written out in docs/protected-file-format.md.
namespace protection {
inline constexpr char Signature[] = "KeluCorvantaLock";
inline constexpr int SignatureSize = 16;
inline constexpr quint16 FormatVersion = 1;
inline constexpr int SaltSize = 16;
inline constexpr int KeySize = 32;
inline constexpr int CheckSize = 32;
inline constexpr int StreamHeaderSize = 24;
inline constexpr int HeaderSize = 119;
inline constexpr int ChunkOverhead = 17;
inline constexpr qint64 DefaultChunkSize = qint64(64) << 10;
// What a file may ask for: a crafted header cannot make the reader spend
// more than this memory, or more work than this many passes over it.
inline constexpr quint64 MaxMemoryCost = quint64(1) << 30;
inline constexpr quint32 MaxOpsCost = 16;
inline constexpr qint64 MaxChunkSize = qint64(16) << 20;
} // namespace protection

// Bytes kept in memory the system is asked not to swap out, wiped when let
// go: a password on its way to the key, the key itself.
class SecretBytes {
public:
    explicit SecretBytes(qsizetype size);
    ~SecretBytes();
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    // A password typed by the user: its characters in NFC (the same
    // password typed composed or decomposed gives the same key) as UTF-8.
    // `text` is overwritten as it is taken.
    static std::unique_ptr<SecretBytes> fromPassword(QString &text);

    bool isAllocated() const { return m_data != nullptr; }
    unsigned char *data() { return m_data; }
    const unsigned char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    unsigned char *m_data = nullptr;
    qsizetype m_size = 0;
};

// How much work deriving the key takes (Argon2id).
struct KeyCost {
    quint32 ops = 0;
    quint64 memory = 0; // bytes
    bool operator==(const KeyCost &) const = default;
};

// The cost new passwords get: about half a second and 256 MiB. The tests
// make it libsodium's smallest through CORVANTA_TEST_KEY_COST=cheap.
KeyCost defaultKeyCost();
// libsodium's smallest Argon2id cost, which no reader refuses.
KeyCost smallestKeyCost();

// The key of a protected file, derived from its password and salt. Only the
// key is kept while the file is open, never the password.
class ProtectionKey {
public:
    // A new key with a fresh salt (a password set or changed).
    static std::shared_ptr<const ProtectionKey> create(const SecretBytes &password, const KeyCost &cost);
    // The key a file's header asks for. Null when memory ran short.
    static std::shared_ptr<const ProtectionKey> derive(const SecretBytes &password, const KeyCost &cost,
                                                       const QByteArray &salt);

    const unsigned char *bytes() const { return m_key->data(); }
    const KeyCost &cost() const { return m_cost; }
    const QByteArray &salt() const { return m_salt; }
    // Stored in the header: tells a wrong password from a damaged file.
    QByteArray checkValue() const;
    // Whether `password` gives this key (at its cost and salt): the password
    // asked to unlock or change it.
    bool isDerivedFrom(const SecretBytes &password) const;

    explicit ProtectionKey(std::unique_ptr<SecretBytes> key, const KeyCost &cost, const QByteArray &salt);

private:
    std::unique_ptr<SecretBytes> m_key;
    KeyCost m_cost;
    QByteArray m_salt;
};

using SharedKey = std::shared_ptr<const ProtectionKey>;

// What is wrong with a protected file, or None.
struct EnvelopeProblem {
    enum Kind {
        None,
        NotProtected,  // no envelope signature: a plain file or something else
        NewerVersion,  // an envelope of a later format
        BadParameters, // sizes or costs no writer makes, or more than the caps
        WrongPassword, // the key check value does not match
        CutShort,      // fewer bytes than the header says
        Damaged,       // a chunk does not open: changed, swapped, dropped or repeated
        NoMemory,
        Unreadable, // the device failed
    };
    Kind kind = None;
    qint64 offset = -1; // CutShort, Damaged: where in the file
    QString message;    // in words for the user

    explicit operator bool() const { return kind != None; }
};

// The fields of a header, as read.
struct EnvelopeHeader {
    KeyCost cost;
    qint64 chunkSize = 0;
    qint64 payloadSize = 0;
    QByteArray salt;
    QByteArray check;
    QByteArray streamHeader;
    QByteArray raw; // the header's bytes, sealed with the first chunk

    // The file size this header implies.
    qint64 envelopeSize() const;
};

// True when `start` (the first bytes of a file) carries the signature.
bool hasEnvelopeSignature(const QByteArray &start);

// Reads and checks the header at the start of `in`, `fileSize` bytes long:
// everything that can be checked without the key.
EnvelopeProblem readEnvelopeHeader(QIODevice &in, qint64 fileSize, EnvelopeHeader &header);
// Derives the key for `header` from `password`; WrongPassword when its check
// value does not match. `key` is set on success.
EnvelopeProblem unlockEnvelope(const EnvelopeHeader &header, const SecretBytes &password, SharedKey &key);
// Whether `key` opens a file with `header`.
bool keyOpens(const ProtectionKey &key, const EnvelopeHeader &header);

// The payload of an envelope, read through a key that keyOpens() its header
// and read past the header: the plain bytes come out only after their chunk
// proved whole. A chunk that does not open ends the reading with an error
// (problem() says where).
class EnvelopeReader : public QIODevice {
public:
    // `windowChunks` chunks are opened together (0: as many as make a few
    // mebibytes), the next window while the one before is read.
    EnvelopeReader(QIODevice &in, const EnvelopeHeader &header, const ProtectionKey &key, qint64 windowChunks = 0);
    ~EnvelopeReader() override;

    bool isSequential() const override { return true; }
    const EnvelopeProblem &problem() const { return m_problem; }
    // Opens what is left of the last chunk (an empty payload's only one):
    // true when the whole payload was read and proved whole.
    bool endReached();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Window;

    bool startNextWindow();
    bool takeNextWindow();
    bool fail(EnvelopeProblem::Kind kind, const QString &message);

    QIODevice &m_in;
    const EnvelopeHeader &m_header;
    qint64 m_windowChunks = 1;
    std::unique_ptr<SecretBytes> m_state;
    std::unique_ptr<Window> m_windows[2]; // the one read from and the one opening
    int m_current = 1;
    qint64 m_requested = 0; // plain bytes of the windows read from the device
    const char *m_plainData = nullptr;
    qint64 m_plainUsed = 0;
    qint64 m_plainSize = 0;
    qint64 m_chunkOffset = protection::HeaderSize;
    qint64 m_badChunkOffset = -1; // a chunk given out windows did not open
    qint64 m_delivered = 0;
    bool m_finished = false;
    bool m_readFailed = false; // reading the window after the one given out
    EnvelopeProblem m_problem;
};

// Seals `payloadSize` bytes written to it into an envelope on `out`: the
// header goes out at open(), each chunk as it fills, the last one tagged
// final. A fresh stream header makes every save's bytes new.
class EnvelopeWriter : public QIODevice {
public:
    EnvelopeWriter(QIODevice &out, const ProtectionKey &key, qint64 payloadSize,
                   qint64 chunkSize = protection::DefaultChunkSize);
    ~EnvelopeWriter() override;

    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // After the last byte: false when fewer bytes came than were announced
    // or a write failed (errorString() says why).
    bool finish();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct Pane;

    bool handOver();
    void writeOut(Pane &pane);
    bool awaitWriting();
    void seal(Pane &pane);
    bool failWrite(const QString &reason);

    QIODevice &m_out;
    const ProtectionKey &m_key;
    qint64 m_payloadSize;
    qint64 m_chunkSize;
    qint64 m_paneSize = 0; // plain bytes a pane holds: whole chunks
    std::unique_ptr<SecretBytes> m_state;
    // One pane fills, one is sealed and one written out, side by side.
    std::unique_ptr<Pane> m_panes[3];
    int m_filling = 0;
    int m_sealing = -1;
    int m_writing = -1;
    qint64 m_taken = 0;
    QByteArray m_header;
    bool m_firstChunk = true;
    bool m_failed = false;
};

// The whole of `plain` sealed with `key`, or the whole payload of `sealed`
// opened: for the command line's protect and unprotect and for the tests.
bool sealBytes(const QByteArray &plain, const ProtectionKey &key, QIODevice &out,
               qint64 chunkSize = protection::DefaultChunkSize);
EnvelopeProblem openBytes(QIODevice &in, const ProtectionKey &key, const EnvelopeHeader &header, QByteArray &plain,
                          qint64 windowChunks = 0);

} // namespace corvanta
