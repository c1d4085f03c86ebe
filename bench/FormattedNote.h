#pragma once

// The large formatted note the editor and export benchmarks share.

#include "notebody/NoteBody.h"

namespace corvanta::bench {

struct NoteStats {
    qsizetype characters = 0;
    int paragraphs = 0;
    int runs = 0;
    int separators = 0;
};

// About `megabytes` of text in paragraphs of a few runs each, over the six
// initial styles and four appended ones, with a separator line now and then.
// The same seed always gives the same note.
NoteBody generateNote(double megabytes, unsigned seed, NoteStats &stats);

} // namespace corvanta::bench
