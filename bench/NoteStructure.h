#pragma once

// Lists, check lists, headings and links laid over a note's text (body
// version 2), shared by the notes-file generator and the export benchmark.

#include "BenchRandom.h"

#include "notebody/NoteBody.h"

namespace corvanta::bench {

// A quarter of the text paragraphs start a list of 2 to 12 items of one
// kind, nested up to three levels; 6 % are headings; 15 % of the runs get a
// word or two linked to a web page or (one in five) a note. The text is
// left as it is, and only `random` is drawn from.
void addStructure(NoteBody &body, Random &random);

} // namespace corvanta::bench
