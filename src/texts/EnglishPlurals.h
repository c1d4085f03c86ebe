#pragma once

#include <QTranslator>

namespace corvanta {

// The program's texts are written in English with their count in the plural
// ("%n hits"); English wants the singular for one ("1 hit"). This gives it
// for every counted text, without a catalogue to keep: installed under every
// other catalogue, it answers only what they leave untranslated, and only for
// a count of one. A counted text keeps its counted word right after "%n".
class EnglishPlurals : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// The word after the count in `text` in the singular, for a count of one:
// "%n hits in the note" gives "%n hit in the note". Empty when the text has
// no count or no plural word after it.
QString singularOf(const QString &text);

} // namespace corvanta
