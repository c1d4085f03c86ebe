#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace corvanta {

// Merges two edits of one note body paragraph by paragraph: the paragraphs
// one side changed, added or removed are taken where the other side left
// them as they were. None when the edits overlap, when a body does not
// decode, or when the sides' text styles, lists or identities cannot be
// put together (styles and lists only grow, so one side's table must begin
// with the other's).
std::optional<QByteArray> mergeBodies(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs);

} // namespace corvanta
