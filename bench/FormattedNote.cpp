/*
 * Builds one large note in memory: four styles are appended to those a new NoteBody holds, then
 * paragraphs are added until the text reaches the size asked for. The counts go straight into the
 * caller's stats, and the loop reads its end from them, so they have to come in zeroed for a note
 * of full size.
 */
#include "FormattedNote.h"

#include <array>
#include <random>

namespace corvanta::bench {

NoteBody generateNote(double megabytes, unsigned seed, NoteStats &stats)
{
    static const char *const words[] = {
        "note",  "tree",     "editor",  "paragraph", "style",  "the",     "a",      "of",
        "and",   "to",       "meeting", "project",   "Qt",     "idea",    "later",  "check",
        "list",  "reminder", "address", "phone",     "garden", "invoice", "draft",  "chapter",
        "äpfel", "café",     "naïve",   "über",      "crème",  "brûlée",  "résumé", "jalapeño",
    };
    // The standard fixes the output of mt19937, and a plain modulo, unlike the standard
    // distributions, gives the same picks with every library.
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };

    NoteBody body;
    TextStyle bold = body.styles.at(0);
    bold.Style = ffBold;
    TextStyle code = body.styles.at(0);
    code.FontName = QStringLiteral("Courier New");
    code.BackColor = QColor(240, 240, 240);
    TextStyle struck = body.styles.at(0);
    struck.Style = ffStrikeOut;
    struck.Color = QColor(200, 0, 0);
    TextStyle big = body.styles.at(1);
    big.FontName = QStringLiteral("Georgia");
    big.Size = 14;
    for (const TextStyle &style : {bold, code, struck, big})
        body.styles.append(style);
    const int styleCount = body.styles.count();

    // Counted in UTF-16 units, as QString::size() does: 0.5 asks for 524288 of them. The last
    // paragraph may overshoot.
    const qsizetype target = qsizetype(megabytes * 1024 * 1024);
    while (stats.characters < target) {
        Paragraph paragraph;
        const int kind = pick(100);
        if (kind < 1) {
            paragraph.items.push_back(SeparatorLine{std::array{1, 3, 6}[size_t(pick(3))], QColor(0, 0, pick(256))});
            ++stats.separators;
        } else if (kind >= 8) {
            paragraph.paraStyle = pick(10) < 7 ? paLeft : pick(4);
            const int runs = 1 + pick(8);
            for (int r = 0; r < runs; ++r) {
                QString text;
                const int wordsInRun = 2 + pick(10);
                for (int w = 0; w < wordsInRun; ++w) {
                    text += QString::fromUtf8(words[pick(int(std::size(words)))]);
                    text += u' ';
                }
                // With ten styles, style 0 gets 2/3 + 1/30, about 70 % of the runs.
                const int style = pick(3) == 0 ? pick(styleCount) : 0;
                if (!paragraph.items.empty()) {
                    // This branch adds nothing but TextRun items, so the get cannot throw.
                    // Neighbours of one style are joined and counted as one run.
                    auto &last = std::get<TextRun>(paragraph.items.back());
                    if (last.style == style) {
                        last.text += text;
                        stats.characters += text.size();
                        continue;
                    }
                }
                stats.characters += text.size();
                paragraph.items.push_back(TextRun{style, text});
                ++stats.runs;
            }
        }
        // The rest stay empty paragraphs.
        body.paragraphs.push_back(std::move(paragraph));
        ++stats.paragraphs;
    }
    return body;
}

} // namespace corvanta::bench
