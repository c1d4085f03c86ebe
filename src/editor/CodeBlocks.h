#pragma once

#include <QColor>
#include <QString>
#include <QTextFormat>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace corvanta {

// A code block in a QTextDocument: the blocks of its lines carry the
// block's language and a number that tells it from a code block just before
// or after it (both as block format properties), and the look of code (a
// monospace font on a background of its own). The look is the editor's: a
// body stores only which paragraphs are code and the language.
namespace codeprops {
inline constexpr int Language = QTextFormat::UserProperty + 40; // QString, block formats
inline constexpr int Group = QTextFormat::UserProperty + 41;    // int, block formats
} // namespace codeprops

// The background drawn behind a code block's lines.
QColor codeBackground();

bool isCodeBlock(const QTextBlockFormat &format);
bool isCodeLine(const QTextBlock &block);
QString codeLanguageOf(const QTextBlock &block);
// Whether two lines are of one code block.
bool sameCodeBlock(const QTextBlock &a, const QTextBlock &b);
// A code block's first line: the line before is no line of the same block.
bool startsCodeBlock(const QTextBlock &block);
// The first and the last line of the code block `line` is in.
QTextBlock firstCodeLine(const QTextBlock &line);
QTextBlock lastCodeLine(const QTextBlock &line);

// `format` as a line of a code block `group` in `language`: no list, no
// heading, the code background.
QTextBlockFormat codeBlockFormat(QTextBlockFormat format, const QString &language, int group);
// `format` no longer code.
QTextBlockFormat plainBlockFormat(QTextBlockFormat format);
// Text's look in a code block: its own style's with a monospace font, the
// style index it is tagged with kept.
QTextCharFormat codeCharFormat(const QTextCharFormat &format);
// A group number no code block of the document has.
int freshCodeGroup(const QTextDocument &document);

// The blocks of [first, last] become lines of one code block (in the
// language given), and their text
// takes code's look. The caller opens the edit block (for all of these).
void makeCodeBlock(const QTextBlock &first, const QTextBlock &last, const QString &language);
// The lines [first, last] leave their code block; `normalLook(tag)` gives
// their text the look of its style again.
void leaveCodeBlock(const QTextBlock &first, const QTextBlock &last,
                    const std::function<QTextCharFormat(const QTextCharFormat &)> &normalLook);
// Every line of the code block `line` is in gets the language.
void setCodeLanguage(const QTextBlock &line, const QString &language);

} // namespace corvanta
