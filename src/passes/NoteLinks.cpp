/*
 * Gives notes the identities that links refer to, and finds notes by them. Bodies stored below
 * version 2 are passed over by their version alone. The own identity is read from a fixed place
 * after the header, while NoteLinkScan collects the targets from a scan of the whole body. The two
 * search functions walk the tree on each call; NoteLinkIndex walks it once and answers from its
 * tables.
 */
#include "passes/NoteLinks.h"

#include "document/NodeTree.h"
#include "document/Utf8.h"
#include "notebody/BodyTextScan.h"

#include <algorithm>

namespace corvanta {
namespace {

// The note links of one body, read as decodeBody() reads it.
class NoteLinkScan final : public BodyTextSink {
public:
    // False when the body does not decode.
    bool scan(QByteArrayView content)
    {
        // One scan object serves many bodies. After a failed scan the list may hold targets met
        // before the failure, so callers check the result first.
        m_targets.clear();
        return scanBodyText(content, *this);
    }
    const std::vector<QUuid> &targets() const { return m_targets; }

    void paragraph(int) override {}
    // The text holds no link but is still checked, so that invalid UTF-8 makes the scan fail.
    bool text(QByteArrayView utf8, const char *) override { return isAscii(utf8) || isValidUtf8(utf8); }
    void separator(int) override {}
    void picture() override {}
    void noteLink(QByteArrayView identity) override
    {
        const QUuid target = QUuid::fromRfc4122(identity);
        // Keeps each target once, so a note that links twice to the same target is listed once as
        // its source.
        if (std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end())
            m_targets.push_back(target);
    }

private:
    std::vector<QUuid> m_targets;
};

bool mayHoldNoteLinks(const Node *node)
{
    return node->rec.isNote() && storedBodyVersion(node->Content) >= bodyformat::Version2;
}

} // namespace

QUuid noteIdentityOf(QByteArrayView content)
{
    // The size is checked as well, since sliced() must not reach past the end.
    if (storedBodyVersion(content) < bodyformat::Version2 ||
        content.size() < bodytext::HeaderSize + bodytext::IdentitySize)
        return {};
    return QUuid::fromRfc4122(content.sliced(bodytext::HeaderSize, bodytext::IdentitySize));
}

std::optional<IdentifiedBody> withNoteIdentity(QByteArrayView content)
{
    const QUuid own = noteIdentityOf(content);
    DecodedBody decoded = decodeBody(content);
    // Comes before the test for an existing identity, so a body that has one but does not decode
    // gives nothing too.
    if (!decoded.ok())
        return std::nullopt;
    if (!own.isNull())
        return IdentifiedBody{content.toByteArray(), own};
    decoded.body.identity = QUuid::createUuid();
    return IdentifiedBody{encodeBody(decoded.body), decoded.body.identity};
}

Node *findNoteByIdentity(const NodeTree &tree, const QUuid &identity)
{
    if (identity.isNull())
        return nullptr;
    for (Node *node = tree.first(); node; node = tree.next(node)) {
        if (mayHoldNoteLinks(node) && noteIdentityOf(node->Content) == identity)
            return node;
    }
    return nullptr;
}

std::vector<Node *> notesLinkingTo(const NodeTree &tree, const QUuid &identity)
{
    std::vector<Node *> sources;
    if (identity.isNull())
        return sources;
    const QByteArray raw = identity.toRfc4122();
    NoteLinkScan links;
    for (Node *node = tree.first(); node; node = tree.next(node)) {
        // Most bodies do not hold the identity's bytes at all.
        if (!mayHoldNoteLinks(node) || !node->Content.contains(raw) || !links.scan(node->Content))
            continue;
        const auto &targets = links.targets();
        // The bytes found above may be the note's own identity rather than a link, so only the
        // collected targets decide.
        if (std::find(targets.begin(), targets.end(), identity) != targets.end())
            sources.push_back(node);
    }
    return sources;
}

NoteLinkIndex::NoteLinkIndex(const NodeTree &tree)
{
    NoteLinkScan links;
    for (Node *node = tree.first(); node; node = tree.next(node)) {
        if (!mayHoldNoteLinks(node))
            continue;
        const QUuid own = noteIdentityOf(node->Content);
        // insert() would replace an earlier entry; the test keeps the first note in the walk, as
        // findNoteByIdentity() does.
        if (!own.isNull() && !m_targets.contains(own))
            m_targets.insert(own, node);
        // The identity is entered before this, so a note whose links cannot be read can still be
        // found as a target.
        if (!links.scan(node->Content))
            continue;
        for (const QUuid &target : links.targets())
            m_sources[target].push_back(node);
    }
}

} // namespace corvanta
