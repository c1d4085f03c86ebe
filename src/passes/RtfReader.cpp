/*
 * Turns RTF bytes into a note body in one forward pass, with no tree in between. Braces push and
 * pop a stack of groups, and the destination of the top group decides whether a word or byte is
 * text, part of a table, picture data or nothing. Text, however it is written, ends in
 * character(), which adds it to the paragraph being built; endParagraph() moves that paragraph
 * into the body. Font and colour numbers are resolved when a style is first used and then
 * remembered, so both tables must come before the text that refers to them.
 */
#include "passes/RtfReader.h"

#include "document/Cp1252.h"

#include <QHash>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace corvanta {
namespace {

// A pixel is 15 twips on a 96 dpi screen, the size the editor shows.
constexpr int TwipsPerPixel = 15;
// For a rule whose border colour is not given, or names an entry that is missing or empty.
const QColor SeparatorGrey = QColor::fromRgb(0x808080);

// A nested group inherits its parent's destination until a word of its own changes it.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// The character formatting of a group. A value the RTF has not given (-1,
// colour 0 the reader's automatic one) is the caret's.
struct CharState {
    // -1 goes to the \deff font first; the caret's name is used only when the font table lacks
    // that number.
    int font = -1;
    int halfPoints = -1;
    int color = 0;
    int back = 0;
    // FontFlag bits. They start empty and replace the caret's, so bold at the caret does not
    // spread to plain RTF text.
    std::uint8_t flags = 0;

    // Must hold every field above, in the order of m_styleOf's key type. A field left out would
    // make two different formats share one style.
    auto key() const { return std::tuple(font, halfPoints, color, back, flags); }
};

// What a closing brace restores. The paragraph's state is kept outside it, in m_para, so it
// outlives the group.
struct Group {
    Destination destination = Destination::Text;
    CharState chars;
    int unicodeSkip = 1; // \ucN: the fallback characters after each \uN
};

// Holds from one paragraph to the next until \pard resets it.
struct ParaState {
    int alignment = paLeft;
    bool borderBelow = false;
    bool inBottomBorder = false; // the border words that follow are the bottom one's
    int borderTwips = TwipsPerPixel;
    int borderColor = 0;
};

// Destinations whose text is not the document's.
bool skipsItsText(QByteArrayView word)
{
    // a list of words, packed (kept as written):
    // clang-format off
    static const char *const skipped[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "fldinst", "object", "nonshppict", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "generator", "txe", "xe", "tc", "bkmkstart", "bkmkend", "pntext",
        "pntxta", "pntxtb", "listtext"};
    // clang-format on
    return std::any_of(std::begin(skipped), std::end(skipped), [word](const char *s) { return word == s; });
}

// Characters RTF names by a word of its own.
std::optional<char16_t> namedCharacter(QByteArrayView word)
{
    // \line becomes a line separator character, so it breaks the line without ending the
    // paragraph.
    static const std::pair<const char *, char16_t> named[] = {
        {"tab", u'\t'},        {"line", 0x2028},    {"emdash", 0x2014},  {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    for (const auto &[name, c] : named) {
        if (word == name)
            return c;
    }
    return std::nullopt;
}

// A rule's width in twips as one of the program's three widths.
int separatorWidth(int twips)
{
    // 15 twips are 1 pixel and give 1; 60 are 4 pixels and give 3; 75 are 5 pixels and give 6.
    // Zero and negative widths also give 1.
    const int pixels = int(std::lround(double(twips) / TwipsPerPixel));
    return pixels <= 1 ? 1 : pixels <= 4 ? 3 : 6;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Good for one call of read(): position, tables and body are members that are not reset.
class RtfReader {
public:
    RtfReader(QByteArrayView rtf, const TextStyle &base) : m_in(rtf), m_base(base)
    {
        // Cleared before any style is copied from m_base, so none of the reader's styles carries
        // it.
        m_base.Jump = false;
        // The outermost group. endGroup() never removes it, so group() has something to return
        // even outside all braces.
        m_groups.push_back(Group());
    }

    NoteBody read()
    {
        // Anything else gives the body as it was constructed.
        if (!m_in.startsWith("{\\rtf"))
            return m_body;
        // The byte is taken before its handler runs, so handlers find m_pos just after it and may
        // move it further. Bare line breaks in RTF are only layout and are dropped.
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{')
                startGroup();
            else if (c == '}')
                endGroup();
            else if (c == '\\')
                escape();
            else if (c != '\r' && c != '\n')
                byte(c);
        }
        // The last paragraph may lack its \par: "a\par b" gives two paragraphs, "a\par" just one.
        // A \pard with nothing after it still counts as an empty paragraph.
        if (m_paragraphOpened || !m_paragraph.items.empty())
            endParagraph();
        return m_body;
    }

private:
    // The reference does not survive startGroup(), whose push_back may move the stack.
    Group &group() { return m_groups.back(); }
    CharState &chars() { return group().chars; }

    void startGroup()
    {
        m_groups.push_back(m_groups.back());
        m_ignorable = false;
    }

    void endGroup()
    {
        // A surplus closing brace is ignored.
        if (m_groups.size() <= 1)
            return;
        const Destination ended = group().destination;
        // Popped first, because endPicture() must see the group around the picture. A plain group
        // nested inside \pict also ends as Picture, but so is its parent, and the picture goes on.
        m_groups.pop_back();
        if (ended == Destination::Picture && group().destination != Destination::Picture)
            endPicture();
        // Fallback characters still owed end with the group; otherwise they would swallow text
        // after the brace.
        m_skipLeft = 0;
    }

    // Called with m_pos just after the backslash. For "\fs24 x" it passes the word "fs" and 24 on
    // and leaves m_pos at the x.
    void escape()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        // The cast matters: isalpha is undefined for the negative values a plain char can have.
        if (!std::isalpha(uchar(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(uchar(m_in[m_pos])))
            ++m_pos;
        const QByteArrayView word = m_in.sliced(start, m_pos - start);
        std::optional<int> parameter;
        qsizetype at = m_pos;
        // Only looked at here: m_pos moves past the minus sign when a digit follows, else the sign
        // stays as text.
        const bool negative = at < m_in.size() && m_in[at] == '-';
        if (negative)
            ++at;
        const qsizetype firstDigit = at;
        qint64 value = 0;
        while (at < m_in.size() && std::isdigit(uchar(m_in[at]))) {
            // The cap keeps a long run of digits from overflowing and lets the value fit an int,
            // negated or not.
            value = std::min<qint64>(value * 10 + (m_in[at] - '0'), 1 << 30);
            ++at;
        }
        if (at > firstDigit) {
            parameter = int(negative ? -value : value);
            m_pos = at;
        }
        // One space ends the word and belongs to it; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        controlWord(word, parameter);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        // Goes through byte(), so an escaped brace obeys the destination like any other character.
        case '\\':
        case '{':
        case '}':
            byte(c);
            break;
        case '\'':
            hexByte();
            break;
        case '~':
            character(0x00A0);
            break;
        case '_':
            character(0x2011);
            break;
        // Remembered for the next control word, which takes and clears it.
        case '*':
            m_ignorable = true;
            break;
        // Same as \par. With a CR LF pair the CR ends the paragraph and read() drops the LF.
        case '\n':
        case '\r':
            if (group().destination == Destination::Text)
                endParagraph();
            break;
        default:
            break; // \- (an optional hyphen) and the like show nothing
        }
    }

    void hexByte()
    {
        // With two digits missing nothing is consumed, and what follows is read as ordinary input.
        // The check also ensures that fromHex, which skips invalid characters, yields the byte
        // that at(0) needs.
        if (m_pos + 2 > m_in.size() || !isHexDigit(m_in[m_pos]) || !isHexDigit(m_in[m_pos + 1]))
            return;
        const char value = char(QByteArray::fromHex(m_in.sliced(m_pos, 2).toByteArray()).at(0));
        // Done in every destination: inside \pict the digits would otherwise be taken for picture
        // data.
        m_pos += 2;
        // A byte of the code page: a character, or one the \uN before it stands in for.
        if (group().destination == Destination::Text || group().destination == Destination::FontTable)
            textByte(value);
    }

    void controlWord(QByteArrayView word, std::optional<int> parameter)
    {
        // Cleared whatever the word turns out to be, so \* never reaches a second word.
        const bool ignorable = std::exchange(m_ignorable, false);
        if (destinationWord(word, ignorable))
            return;
        switch (group().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            // The number under which the name that follows is stored.
            if (word == "f")
                m_fontNumber = parameter.value_or(0);
            else if (word == "u")
                unicode(parameter.value_or(0));
            return;
        case Destination::ColorTable:
            colorWord(word, parameter.value_or(0));
            return;
        case Destination::Picture:
            pictureWord(word, parameter.value_or(0));
            return;
        case Destination::Text:
            textWord(word, parameter);
            return;
        }
    }

    // Words that start a destination of their own; true when `word` was one.
    bool destinationWord(QByteArrayView word, bool ignorable)
    {
        // Swallows every word of a skipped group, so a \pict or \fonttbl nested in it cannot bring
        // reading back.
        if (group().destination == Destination::Skip)
            return true;
        if (word == "fonttbl") {
            group().destination = Destination::FontTable;
        } else if (word == "colortbl") {
            group().destination = Destination::ColorTable;
        } else if (word == "pict") {
            group().destination = Destination::Picture;
            m_picture = {};
        } else if (word == "shppict") {
            // A picture for the readers that know shapes: read, not skipped.
        } else if (skipsItsText(word) || ignorable) {
            group().destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void colorWord(QByteArrayView word, int value)
    {
        const int channel = std::clamp(value, 0, 255);
        if (word == "red")
            m_color.setRed(channel);
        else if (word == "green")
            m_color.setGreen(channel);
        else if (word == "blue")
            m_color.setBlue(channel);
        else
            return;
        // Tells an explicit black, \red0\green0\blue0, from an entry left empty.
        m_colorGiven = true;
    }

    void pictureWord(QByteArrayView word, int value)
    {
        // Other kinds leave the format empty, and endPicture() then drops the picture.
        if (word == "pngblip")
            m_picture.format = "png";
        else if (word == "jpegblip")
            m_picture.format = "jpg";
        else if (word == "bin" && value > 0) {
            // The raw bytes may contain braces and backslashes, so they are taken whole and jumped
            // over. The length is cut to what is left of the input.
            const qsizetype length = std::min<qsizetype>(value, m_in.size() - m_pos);
            m_picture.binary += m_in.sliced(m_pos, length).toByteArray();
            m_pos += length;
        }
    }

    void textWord(QByteArrayView word, std::optional<int> parameter)
    {
        // A word without a number counts as 1, so a bare \b switches bold on and \b0 switches it
        // off.
        const int value = parameter.value_or(1);
        if (const std::optional<char16_t> c = namedCharacter(word))
            character(*c);
        else if (word == "par")
            endParagraph();
        else if (word == "pard") {
            m_para = ParaState();
            m_paragraphOpened = true;
        } else if (word == "plain")
            chars() = CharState();
        else if (word == "u")
            unicode(value);
        else if (word == "uc")
            group().unicodeSkip = std::max(0, value);
        else if (word == "deff")
            m_defaultFont = value;
        else if (word == "bin")
            m_pos = std::min(m_in.size(), m_pos + std::max(0, value));
        else if (!paragraphWord(word, value))
            charWord(word, value);
    }

    // \uN: the character, then its fallback for other readers left out.
    void unicode(int value)
    {
        // RTF writes the number as signed 16 bits: -3913 becomes 61623, U+F0B7. The character must
        // go out before the skip count is set, or it would be skipped as its own fallback.
        character(char16_t(value < 0 ? value + 65536 : value));
        m_skipLeft = group().unicodeSkip;
    }

    bool paragraphWord(QByteArrayView word, int value)
    {
        static const std::pair<const char *, int> alignments[] = {
            {"ql", paLeft}, {"qc", paCenter}, {"qr", paRight}, {"qj", paJustify}};
        for (const auto &[name, alignment] : alignments) {
            if (word == name) {
                m_para.alignment = alignment;
                return true;
            }
        }
        // \brdrw and \brdrcf name no side; they belong to the side named last. After
        // "\brdrb\brdrw30\brdrt\brdrw90" the width is still 30.
        if (word == "brdrb") {
            m_para.borderBelow = m_para.inBottomBorder = true;
        } else if (word == "brdrt" || word == "brdrl" || word == "brdrr" || word == "box" || word == "brdrbtw") {
            m_para.inBottomBorder = false;
        } else if (word == "brdrw" && m_para.inBottomBorder) {
            m_para.borderTwips = value;
        } else if (word == "brdrcf" && m_para.inBottomBorder) {
            m_para.borderColor = value;
        } else {
            return false;
        }
        return true;
    }

    void charWord(QByteArrayView word, int value)
    {
        // All kinds of underline and strikeout shown here fall on one flag each.
        static const std::pair<const char *, FontFlag> flags[] = {
            {"b", ffBold},         {"i", ffItalic},      {"ul", ffUnderline},     {"uld", ffUnderline},
            {"uldb", ffUnderline}, {"ulw", ffUnderline}, {"strike", ffStrikeOut}, {"striked", ffStrikeOut}};
        for (const auto &[name, flag] : flags) {
            if (word == name) {
                chars().flags = value ? (chars().flags | flag) : (chars().flags & ~flag);
                return;
            }
        }
        if (word == "ulnone")
            chars().flags &= ~ffUnderline;
        else if (word == "f")
            chars().font = value;
        else if (word == "fs")
            chars().halfPoints = value;
        else if (word == "cf")
            chars().color = value;
        else if (word == "cb" || word == "highlight" || word == "chcbpat")
            chars().back = value;
    }

    void byte(char c)
    {
        switch (group().destination) {
        case Destination::Text:
            textByte(c);
            return;
        case Destination::FontTable:
            fontTableByte(c);
            return;
        case Destination::ColorTable:
            // In "{\colortbl;\red255\green0\blue0;}" the first semicolon stores an invalid colour
            // as entry 0 and the second stores red as entry 1, which \cf1 picks.
            if (c == ';') {
                m_colors.push_back(m_colorGiven ? m_color : QColor());
                m_color = QColor(0, 0, 0);
                m_colorGiven = false;
            }
            return;
        case Destination::Picture:
            if (isHexDigit(c))
                m_picture.hex += c;
            return;
        case Destination::Skip:
            return;
        }
    }

    void fontTableByte(char c)
    {
        // The name is filed under the last \f number. Nested groups do not clear it, so a name may
        // go on after one.
        if (c == ';') {
            m_fonts[m_fontNumber] = m_fontName.trimmed();
            m_fontName.clear();
        } else {
            textByte(c);
        }
    }

    void textByte(char c)
    {
        // Raw control bytes, a tab among them, are not text; \tab reaches character() directly and
        // is kept.
        if (uchar(c) < 0x20)
            return;
        const QString decoded = decodeCp1252(QByteArrayView(&c, 1));
        character(decoded.isEmpty() ? u'?' : decoded.at(0).unicode());
    }

    void character(char16_t c)
    {
        if (m_skipLeft > 0) {
            --m_skipLeft;
            return;
        }
        if (group().destination == Destination::Text)
            m_paragraph.appendRun(styleIndex(), QStringView(&c, 1));
        else if (group().destination == Destination::FontTable)
            m_fontName += QChar(c);
    }

    // Entry 0 of the colour table is usually the automatic colour, left empty.
    QColor colorAt(int index, const QColor &automatic) const
    {
        // The index comes straight from the input and may be negative or past the table.
        if (index < 0 || index >= int(m_colors.size()) || !m_colors[size_t(index)].isValid())
            return automatic;
        return m_colors[size_t(index)];
    }

    int styleIndex()
    {
        const CharState &state = chars();
        // Called for each character of text, so a format already met skips building and searching
        // for its style.
        const auto found = m_styleOf.find(state.key());
        if (found != m_styleOf.end())
            return found->second;
        TextStyle style = m_base;
        const int font = state.font >= 0 ? state.font : m_defaultFont;
        style.FontName = m_fonts.value(font, m_base.FontName);
        // \fs counts half points: 24 gives 12, and 25 is rounded up to 13. Zero or less keeps the
        // caret's size.
        if (state.halfPoints > 0)
            style.Size = std::max(1, int(std::lround(state.halfPoints / 2.0)));
        style.Style = state.flags;
        style.Color = colorAt(state.color, m_base.Color);
        // Without a background colour the style gets an invalid one, not the caret's.
        style.BackColor = colorAt(state.back, QColor());
        const int index = m_body.styles.findOrAppend(style);
        m_styleOf.emplace(state.key(), index);
        return index;
    }

    void endPicture()
    {
        // Bytes from \bin win over hex digits when a picture has both.
        QByteArray data = m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary;
        if (group().destination == Destination::Text && !m_picture.format.isEmpty() && !data.isEmpty())
            m_paragraph.items.push_back(Picture{std::move(data), m_picture.format});
        m_picture = {};
    }

    void endParagraph()
    {
        m_paragraph.paraStyle = m_para.alignment;
        // A bottom border becomes a separator line only under an empty paragraph; with text or a
        // picture in it the border is dropped.
        if (m_paragraph.items.empty() && m_para.borderBelow)
            m_paragraph.items.push_back(
                SeparatorLine{separatorWidth(m_para.borderTwips), colorAt(m_para.borderColor, SeparatorGrey)});
        m_body.paragraphs.push_back(std::move(m_paragraph));
        // The moved-from paragraph has no defined content, so it is replaced before anything is
        // added. m_para stays, carrying alignment and border to the next one.
        m_paragraph = Paragraph();
        m_paragraphOpened = false;
    }

    struct PictureBytes {
        QByteArray hex;
        QByteArray binary;
        QByteArray format; // empty: a kind the note does not keep
    };

    // A view, not a copy: the caller's bytes must outlive the reader.
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    TextStyle m_base;
    std::vector<Group> m_groups;
    bool m_ignorable = false;
    int m_skipLeft = 0;

    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;
    int m_defaultFont = 0;
    std::vector<QColor> m_colors; // invalid: the automatic colour
    QColor m_color = QColor(0, 0, 0);
    bool m_colorGiven = false;
    PictureBytes m_picture;

    ParaState m_para;
    Paragraph m_paragraph;
    // Set by \pard and cleared by endParagraph(), so read() can tell an empty last paragraph from
    // none.
    bool m_paragraphOpened = false;
    // From CharState::key() to the index of its style in m_body.styles.
    std::map<std::tuple<int, int, int, int, std::uint8_t>, int> m_styleOf;
    NoteBody m_body;
};

} // namespace

// The reader lives only for this call, so `rtf` need not outlast it.
NoteBody rtfToBody(QByteArrayView rtf, const TextStyle &base)
{
    return RtfReader(rtf, base).read();
}

} // namespace corvanta
