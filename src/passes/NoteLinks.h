#pragma once

#include <QByteArray>
#include <QHash>
#include <QUuid>

#include <optional>
#include <vector>

namespace corvanta {

class Node;
class NodeTree;

// Links between notes. Node Ids repeat in a notes file, so a note that
// other notes link to carries an identity of its own in its body (version
// 2), and a link carries that identity; the target is the note whose body
// holds it. Both travel with the bodies, through renames, moves, saves and
// text versions. See docs/note-body-format.md.

// The identity a body names as its own, read from its first bytes; null for
// a body without one (every version 1 and plain-text body).
QUuid noteIdentityOf(QByteArrayView content);

struct IdentifiedBody {
    QByteArray content; // the note's new body; the same bytes when it had an identity
    QUuid identity;
};

// A body with an identity of its own, for a note about to be linked to: the
// body as it is when it has one, else the note with a new random identity,
// written as version 2. None for a body that does not decode, which is kept
// as it is.
std::optional<IdentifiedBody> withNoteIdentity(QByteArrayView content);

// The note page whose body carries `identity`, the first in the tree's
// walk when copies carry it too; null when there is none ("no such note").
Node *findNoteByIdentity(const NodeTree &tree, const QUuid &identity);

// The note pages whose bodies link to `identity` (backlinks), in the tree's
// walk, each once. A body that does not decode links nowhere.
std::vector<Node *> notesLinkingTo(const NodeTree &tree, const QUuid &identity);

// Both look-ups for a whole tree at once, for a caller that asks many times
// while the tree stays as it is; made again after the tree or a body changes.
class NoteLinkIndex {
public:
    explicit NoteLinkIndex(const NodeTree &tree);

    Node *find(const QUuid &identity) const { return m_targets.value(identity); }
    std::vector<Node *> linksTo(const QUuid &identity) const { return m_sources.value(identity); }

private:
    QHash<QUuid, Node *> m_targets;
    QHash<QUuid, std::vector<Node *>> m_sources;
};

} // namespace corvanta
