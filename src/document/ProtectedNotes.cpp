/*
 * Puts the sealed envelope between the notes format and its device, so that notes load and save by
 * the same reader and writer with or without a password. A load reads the header, tests the key
 * against the header's check, and only then runs readNotes() over an EnvelopeReader as over any
 * device. A save needs the plain size before the first byte, so the tree is measured first and
 * then streamed through an EnvelopeWriter. Loading turns what the envelope reports into a
 * LoadError, while unlocking hands the EnvelopeProblem back as it is.
 */
#include "document/ProtectedNotes.h"

#include "document/FileBuffer.h"
#include "document/FileCheck.h"

#include <QCoreApplication>

namespace corvanta {

LoadError loadErrorOf(const EnvelopeProblem &problem)
{
    switch (problem.kind) {
    case EnvelopeProblem::None:
        return {};
    case EnvelopeProblem::NotProtected:
        return {LoadError::NotNotesFile, problem.message};
    case EnvelopeProblem::WrongPassword:
        return {LoadError::Protected, problem.message};
    case EnvelopeProblem::CutShort:
    case EnvelopeProblem::Damaged:
        // The byte offset is passed on for these two kinds; the others reach the user by their
        // message alone.
        return {LoadError::Damaged, problem.message, problem.offset, 0};
    case EnvelopeProblem::NewerVersion:
    case EnvelopeProblem::BadParameters:
    case EnvelopeProblem::NoMemory:
    case EnvelopeProblem::Unreadable:
        break;
    }
    return {LoadError::Unreadable, problem.message};
}

LoadedNotes readProtectedNotes(QIODevice &in, qint64 size, const SharedKey &key, SiblingOrder order)
{
    LoadedNotes result;
    EnvelopeHeader header;
    if (EnvelopeProblem wrong = readEnvelopeHeader(in, size, header)) {
        result.error = loadErrorOf(wrong);
        return result;
    }
    // A missing key and a key that does not fit end alike. The test costs one short hash, not a
    // new derivation, so a remembered key can be tried on each load.
    if (!key || !keyOpens(*key, header)) {
        result.error = {LoadError::Protected,
                        QCoreApplication::translate("ProtectedNotes", "The file is protected with a password.")};
        return result;
    }
    EnvelopeReader reader(in, header, *key);
    if (reader.problem()) {
        result.error = loadErrorOf(reader.problem());
        return result;
    }
    result = readNotes(reader, header.payloadSize, notesfile::ReadPiece, order);
    // What the envelope found is the cause; the notes reader saw only its
    // end. The entries before it came from chunks that opened whole.
    if (const EnvelopeProblem &found = reader.problem()) {
        // loadErrorOf() builds a new error, so the count is taken out before the assignment and
        // put back after it.
        const int nodesRead = result.error.nodesRead;
        result.error = loadErrorOf(found);
        result.error.nodesRead = nodesRead;
    }
    result.protection = key;
    return result;
}

namespace {

bool startsWithSignature(QFile &file)
{
    QByteArray start(protection::SignatureSize, '\0');
    const qint64 got = readFully(file, start.data(), start.size());
    // Either reader that follows expects the file at its start.
    file.seek(0);
    return got == start.size() && hasEnvelopeSignature(start);
}

} // namespace

LoadedNotes readPlainOrProtected(QFile &file, const SharedKey &key, SiblingOrder order)
{
    if (startsWithSignature(file))
        return readProtectedNotes(file, file.size(), key, order);
    return readNotes(file, file.size(), notesfile::ReadPiece, order);
}

bool isProtectedFile(const QString &path)
{
    QFile file;
    return !openRegularFile(file, path) && startsWithSignature(file);
}

EnvelopeProblem unlockProtectedFile(const QString &path, const SecretBytes &password, SharedKey &key)
{
    QFile file;
    if (LoadError refused = openRegularFile(file, path))
        return {EnvelopeProblem::Unreadable, -1, refused.message};
    EnvelopeHeader header;
    if (EnvelopeProblem wrong = readEnvelopeHeader(file, file.size(), header))
        return wrong;
    return unlockEnvelope(header, password, key);
}

qint64 plainNotesSize(const NodeTree &tree)
{
    // Must match what writeNotes() writes to the byte, since the envelope refuses a payload longer
    // or shorter than announced. Two nodes of 10 and 0 content bytes add twice EntryFixedSize plus
    // 10.
    qint64 size = notesfile::FirstEntryOffset;
    for (const Node *node = tree.first(); node; node = tree.next(node))
        size += notesfile::EntryFixedSize + node->Content.size();
    return size;
}

bool writeProtectedNotes(QIODevice &out, const NodeTree &tree, const Node *focus, const ProtectionKey &key,
                         QString &reason)
{
    EnvelopeWriter sealed(out, key, plainNotesSize(tree));
    // The order matters: finish() can only compare the byte count once writeNotes() is through.
    if (sealed.open(QIODevice::WriteOnly) && writeNotes(sealed, tree, focus) && sealed.finish())
        return true;
    reason = sealed.errorString();
    return false;
}

} // namespace corvanta
