#pragma once

namespace corvanta {

// Has the C library map every large allocation on its own (from 1 MiB).
// Qt keeps a document's blocks and fragments in arrays that double as the
// document grows; left to the heap, each doubling copies the whole array,
// and at two million paragraphs a copy held the window for 100 to 400 ms.
// Mapped on their own they grow in place. Call once, before anything else.
// Does nothing where the C library has no such setting.
void allocateLargeBlocksApart();

} // namespace corvanta
