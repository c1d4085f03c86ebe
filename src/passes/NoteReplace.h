#pragma once

#include "passes/NoteSearch.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace corvanta {

struct NoteBody;

// The text that takes a hit's place. For a regular expression \1 to \9
// stand for what its groups matched, \0 for the whole match and \\ for one
// backslash; any other text, and every text of a plain search, is taken as
// it stands.
class Replacement {
public:
    Replacement(const NoteSearch &search, QString text) : m_search(search), m_text(std::move(text)) {}

    // The text for the hit at [offset, offset + length) of `paragraph`, the
    // editor's text of one paragraph.
    QString textFor(const QString &paragraph, int offset, int length) const;

private:
    const NoteSearch &m_search;
    QString m_text;
};

// The editor's text of each paragraph: a separator line or a picture is
// one object character.
QString paragraphText(const NoteBody &body, int paragraph);

// Replaces `hits` (of one body, in order, none overlapping) keeping the
// formatting around each: the new text takes the style and link of the
// run where its hit begins. A hit that covers a separator line or a
// picture is left as it is. Returns how many were replaced.
int replaceHits(NoteBody &body, const std::vector<SearchHit> &hits, const Replacement &replacement);

struct BodyReplace {
    QByteArray body; // the new body; empty when nothing was replaced
    int count = 0;
    BodyHits outcome = BodyHits::Done;
};

// Every hit of `search` in a stored body replaced. A body that does not
// decode is left alone.
BodyReplace replaceInBody(QByteArrayView body, const NoteSearch &search, const Replacement &replacement);

// A note page that a replace changed, and its body before.
struct ChangedNote {
    Node *node = nullptr;
    QByteArray before;
};

struct ReplaceAllResult {
    qint64 hits = 0;
    qint64 undecodable = 0; // note pages passed over
    bool tooLong = false;   // the regular expression gave up; nothing was replaced
    std::vector<ChangedNote> changed;
};

// Every hit in the note pages of `range` replaced, each changed body put
// in its node's place; the caller marks the document modified.
ReplaceAllResult replaceAll(const NodeTree &tree, const WalkRange &range, const NoteSearch &search,
                            const Replacement &replacement);

} // namespace corvanta
