#pragma once

#include "merge/SequenceMerge.h"
#include "notebody/NoteBody.h"

#include <QHash>

#include <utility>
#include <vector>

namespace corvanta {

// Gives each distinct paragraph a number, so that sequences of paragraphs
// are compared as sequences of numbers. Paragraphs are equal when their
// items, styles, heading, list index and box are: the bodies compared share
// their style and list tables (see mergeBodies), so an index means the same
// in each. The bodies must outlive the keys.
class ParagraphKeys {
public:
    Sequence keysOf(const NoteBody &body);

private:
    std::uint32_t keyOf(const Paragraph &paragraph);

    struct Known {
        const Paragraph *paragraph;
        std::uint32_t key;
    };
    QHash<size_t, std::vector<Known>> m_known;
    std::uint32_t m_next = 0;
};

} // namespace corvanta
