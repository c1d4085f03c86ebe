/*
 * Checks that converting one property of a text style answers the right index into a style sheet
 * and adds an entry only when no equal one is there. A table of cases runs convertStyle once each
 * on a fresh sheet and compares the answered index, the sheet's count and the entry itself. A
 * second test keeps one sheet through repeated conversions to show that its growth stops, and a
 * third passes indices outside the sheet. The expected indices rest on the initial sheet having
 * six entries, so the first appended one is 6.
 */
#include "notebody/StyleConversion.h"

#include <QTest>

using namespace corvanta;

namespace {

// A copy of the initial "Normal text" with one change, for sheets that
// already hold what a conversion looks for.
TextStyle normalWith(const std::function<void(TextStyle &)> &change)
{
    // This is a copy, so each call starts from the unchanged initial entry and the change touches
    // no sheet.
    TextStyle style = TextStyleSheet::initial().at(0);
    change(style);
    return style;
}

// Puts a style on one line for failure messages. An invalid background is written as "none",
// because QColor would name it #000000, the same as real black.
QString describe(const TextStyle &s)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
        .arg(s.StyleName, s.FontName)
        .arg(s.Size)
        .arg(s.Style)
        .arg(s.Color.name(), s.BackColor.isValid() ? s.BackColor.name() : QStringLiteral("none"))
        .arg(s.Charset)
        .arg(s.Jump);
}

} // namespace

// Each test builds its own sheet from TextStyleSheet::initial(), so the tests don't depend on the
// order they run in.
class TestStyleConversion : public QObject {
    Q_OBJECT

private slots:
    // Which entry each conversion answers, and how the sheet grows.
    void answersAnEntry()
    {
        const TextStyle boldNormal = normalWith([](TextStyle &s) { s.set(ffBold, true); });
        // Every value differs from what the link case starts with or must replace, so a field that
        // withFont failed to carry over would show in the comparison.
        const FontValues courier{QStringLiteral("Courier New"), 12, ffItalic | ffStrikeOut, 238, QColor(1, 2, 3)};
        struct Case {
            const char *name;
            std::vector<TextStyle> extra; // appended to the initial six
            int style;
            StyleConversion conversion;
            int expected;     // the answer; 6 + extra.size() means a new entry
            TextStyle result; // the answered entry
        };
        // The extras take the indices from 6 on. With two bold copies at 6 and 7, for example,
        // bold on entry 0 must answer 6, the lower one, and the count stays at 8.
        const Case cases[] = {
            {"bold on plain text appends one entry", {}, 0, StyleConversion::flag(ffBold, true), 6, boldNormal},
            {"bold on bold text is the same entry",
             {},
             1,
             StyleConversion::flag(ffBold, true),
             1,
             TextStyleSheet::initial().at(1)},
            {"bold off returns to the earlier entry",
             {boldNormal},
             6,
             StyleConversion::flag(ffBold, false),
             0,
             TextStyleSheet::initial().at(0)},
            {"the lowest equal entry other than the style itself",
             {boldNormal, boldNormal},
             0,
             StyleConversion::flag(ffBold, true),
             6,
             boldNormal},
            {"only the named flag changes",
             {},
             3,
             StyleConversion::flag(ffUnderline, true),
             6,
             [] {
                 TextStyle s = TextStyleSheet::initial().at(3);
                 // The whole set of flags is assigned: italic was there before and must survive
                 // when underline is added.
                 s.Style = ffItalic | ffUnderline;
                 return s;
             }()},
            {"italic off on a style without italic",
             {},
             0,
             StyleConversion::flag(ffItalic, false),
             0,
             TextStyleSheet::initial().at(0)},
            {"underline off on a link keeps it a link",
             {},
             4,
             StyleConversion::flag(ffUnderline, false),
             6,
             [] {
                 TextStyle s = TextStyleSheet::initial().at(4);
                 // Only the flags are cleared. The rest is copied from entry 4, so the expected
                 // entry keeps its Jump value.
                 s.Style = 0;
                 return s;
             }()},
            {"size", {}, 0, StyleConversion::withSize(14), 6, normalWith([](TextStyle &s) { s.Size = 14; })},
            {"size found again",
             {normalWith([](TextStyle &s) { s.Size = 14; })},
             0,
             StyleConversion::withSize(14),
             6,
             normalWith([](TextStyle &s) { s.Size = 14; })},
            {"colour keeps the background",
             {normalWith([](TextStyle &s) { s.BackColor = QColor(255, 255, 0); })},
             6,
             StyleConversion::withColor(QColor(255, 0, 0)),
             7,
             normalWith([](TextStyle &s) {
                 s.BackColor = QColor(255, 255, 0);
                 s.Color = QColor(255, 0, 0);
             })},
            {"the colour the text has",
             {},
             1,
             StyleConversion::withColor(QColor(0, 0, 255)),
             1,
             TextStyleSheet::initial().at(1)},
            {"font on a link keeps the link and its background",
             {[] {
                 TextStyle s = TextStyleSheet::initial().at(4);
                 s.BackColor = QColor(200, 200, 200);
                 return s;
             }()},
             6,
             StyleConversion::withFont(courier),
             7,
             [&] {
                 TextStyle s = TextStyleSheet::initial().at(4);
                 s.BackColor = QColor(200, 200, 200);
                 s.FontName = courier.FontName;
                 // The font's flags replace the old ones as a set instead of being merged, while
                 // the background stays because FontValues carries none.
                 s.Size = 12;
                 s.Style = ffItalic | ffStrikeOut;
                 s.Charset = 238;
                 s.Color = QColor(1, 2, 3);
                 return s;
             }()},
            {"a font without a colour keeps the text's colour",
             {},
             1,
             StyleConversion::withFont({QStringLiteral("Arial"), 10, 0, 1, QColor()}),
             6,
             [] {
                 TextStyle s = TextStyleSheet::initial().at(1);
                 // Only the flags differ from entry 1, since the invalid QColor() must leave its
                 // blue in place.
                 s.Style = 0;
                 return s;
             }()},
            {"another code converts nothing",
             {},
             0,
             [] {
                 StyleConversion unknown;
                 // The cast gives a code that convertStyle must answer with the style it was
                 // given, adding no entry.
                 unknown.code = TStyleConversion(4);
                 return unknown;
             }(),
             0,
             TextStyleSheet::initial().at(0)},
        };
        for (const Case &c : cases) {
            TextStyleSheet sheet = TextStyleSheet::initial();
            for (const TextStyle &style : c.extra)
                sheet.append(style);
            // Counted after the extras are appended, so that only growth from the conversion
            // itself shows.
            const int before = sheet.count();
            const int answer = convertStyle(sheet, c.style, c.conversion);
            QVERIFY2(answer == c.expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name)).arg(answer)));
            // A new entry lands at index before, giving before + 1 entries; a found one leaves the
            // count alone. With 6 entries, expecting 6 means 7 afterwards, and expecting 1 means
            // still 6. This also ensures that at(answer) below is within the sheet.
            QVERIFY2(sheet.count() == std::max(before, c.expected + 1), c.name);
            QVERIFY2(sheet.at(answer) == c.result,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), describe(sheet.at(answer)))));
        }
    }

    // Back and forth over every style grows the sheet by one entry per
    // distinct new style, once; the way back finds the first entries.
    void backAndForthGrowsOnce()
    {
        // One sheet serves all three rounds, so the later rounds must find what the first one
        // appended.
        TextStyleSheet sheet = TextStyleSheet::initial();
        QList<int> firstRound;
        for (int round = 0; round < 3; ++round) {
            QList<int> answers;
            for (int style = 0; style < 6; ++style) {
                const int on = convertStyle(sheet, style, StyleConversion::flag(ffItalic, true));
                // Starts from the answer of the step before, not from the original style. For
                // style 0, on appends entry 6 and off leads from 6 back to 0.
                const int off = convertStyle(sheet, on, StyleConversion::flag(ffItalic, false));
                // "Keywords" is italic already: italic on keeps it, off makes a new entry.
                QCOMPARE(on == style, style == 3);
                if (style != 3)
                    QCOMPARE(off, style);
                answers << on << off;
            }
            // Round 0 sets the reference, so the comparison below has force from round 1 on.
            if (round == 0)
                firstRound = answers;
            QCOMPARE(answers, firstRound);
        }
        // One italic twin for each of five styles, one plain twin of "Keywords".
        QCOMPARE(sheet.count(), 6 + 5 + 1);
    }

    // The index is handed back as it came and the sheet doesn't grow. 6 is the first index past
    // the six entries, and -1 lies before the first.
    void outsideTheSheetIsLeftAlone()
    {
        TextStyleSheet sheet = TextStyleSheet::initial();
        QCOMPARE(convertStyle(sheet, 6, StyleConversion::flag(ffBold, true)), 6);
        QCOMPARE(convertStyle(sheet, -1, StyleConversion::flag(ffBold, true)), -1);
        QCOMPARE(sheet.count(), 6);
    }
};

// The tests run without an application object, which style and colour values don't need. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestStyleConversion)
#include "test_styleconversion.moc"
