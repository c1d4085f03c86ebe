#pragma once

#include "notebody/NoteBody.h"

#include <QTextBlock>

#include <vector>

class QTextDocument;

namespace corvanta {

// A very long paragraph is shown as several blocks of the editor's document.
// Qt lays out a block whole, and again on every change to it: one line of two
// million characters (a minified file added as a note) held the window for a
// second as it opened and for a second and a half a key. Each block after the
// first of such a paragraph is tagged as its continuation; reading the
// document back joins them, so the body never sees the split. Splits fall
// after a sentence or a space where there is one, so words stay whole.
//
// A block of the document is therefore a paragraph of the body only where no
// block continues one: the helpers below map between the two.

// Paragraphs longer than this many characters (objects count one) are split,
// into parts of at most DisplayPartCharacters.
inline constexpr qsizetype LongParagraphCharacters = 16384;
inline constexpr qsizetype DisplayPartCharacters = 8192;

// The characters of a paragraph, not counting its break.
qsizetype paragraphLength(const Paragraph &paragraph);

// How much of a document a body makes: its characters (objects count one,
// breaks not at all) and the blocks it is shown in, or a few more (a long
// paragraph's parts hold at least half of DisplayPartCharacters each).
struct BodyExtent {
    qsizetype characters = 0;
    qsizetype blocks = 0;
};
BodyExtent bodyExtent(const NoteBody &body);

// The parts a long paragraph is shown as, each with the paragraph's style;
// empty when the paragraph is shown whole.
std::vector<Paragraph> displayParts(const Paragraph &paragraph);

// Whether a block carries on the paragraph of the block before it.
bool continuesParagraph(const QTextBlock &block);
// Tags a document whose paragraphs may span blocks (set when a split is made;
// a document never tagged maps paragraphs to blocks one to one).
void markDisplayBlocks(QTextDocument &document);
bool hasDisplayBlocks(const QTextDocument &document);

// The first and the last block of the paragraph a block belongs to.
QTextBlock paragraphFirstBlock(QTextBlock block);
QTextBlock paragraphLastBlock(QTextBlock block);

// Whether a document position is where a paragraph starts, or ends.
bool atParagraphStart(const QTextDocument &document, int position);
bool atParagraphEnd(const QTextDocument &document, int position);

// The document position `offset` characters into paragraph `paragraph`,
// clamped to the paragraph's end; -1 when there is no such paragraph. An
// offset at a split is the start of the next block with `preferNextBlock`
// (where a selection starts), else the end of the block before it.
int paragraphPosition(const QTextDocument &document, int paragraph, int offset, bool preferNextBlock);

} // namespace corvanta
