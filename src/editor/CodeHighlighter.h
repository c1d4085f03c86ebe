#pragma once

#include "editor/CodeScanner.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <unordered_map>
#include <vector>

class QElapsedTimer;

namespace corvanta {

// Colours the code blocks of a document by their language, only where they
// are on screen: a line is coloured when it comes into view (the view calls
// colourShown before it paints); a line out of view that an edit reaches
// is left for later (edits are coloured as QSyntaxHighlighter does). What a line leaves open for the next (a comment, a
// string) is its block state, so a line is coloured from the state of the
// line before, which is worked out (without colours) when that line was
// never shown. The colours are the layout's, never the text's: they are not
// stored, copied or exported.
class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // One for each document, its child: it goes with the document.
    explicit CodeHighlighter(QTextDocument *document);

    // Colours the lines of the blocks [first, last] (block numbers) that are
    // not coloured yet.
    void colourShown(int first, int last);
    // Whether colouring is on at all (on at start).
    void setColouring(bool on);
    bool colouring() const { return m_on; }

    // Whether the block is a line with its colours.
    static bool hasColours(const QTextBlock &block);

    // Time spent colouring since the last call, for measurements.
    qint64 takeNanoseconds();

    // The colour of each kind of piece.
    static QColor colourOf(CodeToken kind);

protected:
    void highlightBlock(const QString &text) override;

private:
    bool wanted(int blockNumber) const;
    const LanguageRules *rulesOf(const QTextBlock &block);
    void addTime(const QElapsedTimer &timer);
    // The state the line before leaves `line` in, worked out for the lines
    // before it that have none yet.
    int stateBefore(const QTextBlock &line, const LanguageRules &rules);
    void colourLine(QTextBlock block, const LanguageRules &rules);

    bool m_on = true;
    // The lines on screen at the last frame: an edit colours these, and
    // leaves every other line waiting.
    int m_from = -1;
    int m_to = -2;
    std::array<QTextCharFormat, CodeTokenKinds> m_formats;
    std::vector<CodePiece> m_pieces;
    std::unordered_map<int, std::pair<QString, const LanguageRules *>> m_rulesOfFormat; // by block format index
    qint64 m_spent = 0;
};

} // namespace corvanta
