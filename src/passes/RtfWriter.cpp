#include "passes/RtfWriter.h"

#include "document/Cp1252.h"
#include "notebody/PicturePng.h"
#include "notebody/PlainText.h"
#include "passes/ExportLinks.h"

#include <QHash>

#include <algorithm>

namespace corvanta {
namespace {

// A pixel is 15 twips on a 96 dpi screen, the size the editor shows.
constexpr int TwipsPerPixel = 15;
// Word ignores paragraph border widths above 75 twips.
constexpr int MaxBorderTwips = 75;
// A list level's indent, as Word's own lists have it; RTF lists have 9 levels.
constexpr int ListIndentTwips = 720;
constexpr int RtfListLevels = 9;

class RtfWriter {
public:
    explicit RtfWriter(const NoteBody &body) : m_body(body) {}

    QByteArray write()
    {
        collectTables();
        QByteArray content;
        content.reserve(contentSizeGuess());
        writeParagraphs(content);
        QByteArray out;
        out.reserve(content.size() + 4096);
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        writeFontTable(out);
        writeColorTable(out);
        writeStyleSheet(out);
        writeListTables(out);
        out += "\\viewkind4\n";
        out += content;
        out += "}\n";
        return out;
    }

private:
    const TextStyle &styleOf(const TextRun &run) const
    {
        return m_body.styles.at(m_body.styles.isValidIndex(run.style) ? run.style : 0);
    }

    // RTF sizes are half points, at most 3276 of them.
    static int fontHalfPoints(const TextStyle &style) { return std::clamp(style.Size, 1, 1638) * 2; }

    // A font that inline code uses is of the fixed-pitch family, so that a
    // reader without it takes another fixed-pitch font.
    int fontIndex(const QString &name, bool code = false)
    {
        const auto found = m_fontIndex.constFind(name);
        if (found != m_fontIndex.constEnd()) {
            m_fonts[size_t(*found)].code = m_fonts[size_t(*found)].code || code;
            return *found;
        }
        m_fonts.push_back(Font{name, code});
        return m_fontIndex[name] = int(m_fonts.size()) - 1;
    }

    // Index 0 of the colour table is the reader's automatic colour.
    int colorIndex(const QColor &color)
    {
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        const auto found = m_colorIndex.constFind(rgb);
        if (found != m_colorIndex.constEnd())
            return *found;
        m_colors.push_back(rgb);
        return m_colorIndex[rgb] = int(m_colors.size());
    }

    // The tables hold what the text uses, in order of first use; each run's
    // control words are made once per style.
    void collectTables()
    {
        m_styleCodes.assign(size_t(m_body.styles.count()), QByteArray());
        m_listUsed.assign(m_body.lists.size(), false);
        for (const Paragraph &paragraph : m_body.paragraphs) {
            if (m_body.listOf(paragraph))
                m_listUsed[size_t(paragraph.list)] = true;
            m_hasHeadings = m_hasHeadings || headingOf(paragraph) > 0;
            for (const BodyItem &item : paragraph.items) {
                if (const auto *run = std::get_if<TextRun>(&item))
                    styleCode(run->style);
                else if (const auto *line = std::get_if<SeparatorLine>(&item))
                    colorIndex(line->color);
            }
        }
    }

    const QByteArray &styleCode(int index)
    {
        if (!m_body.styles.isValidIndex(index))
            index = 0;
        QByteArray &code = m_styleCodes[size_t(index)];
        if (!code.isEmpty())
            return code;
        const TextStyle &style = m_body.styles.at(index);
        code = "{\\f" + QByteArray::number(fontIndex(style.FontName, style.has(ffCode))) + "\\fs" +
            QByteArray::number(fontHalfPoints(style));
        if (style.has(ffBold))
            code += "\\b";
        if (style.has(ffItalic))
            code += "\\i";
        if (style.has(ffUnderline))
            code += "\\ul";
        if (style.has(ffStrikeOut))
            code += "\\strike";
        code += "\\cf" + QByteArray::number(colorIndex(style.Color));
        if (style.BackColor.isValid()) {
            // Word reads the shading colour, older readers \cb and \highlight.
            const QByteArray back = QByteArray::number(colorIndex(style.BackColor));
            code += "\\chshdng0\\chcbpat" + back + "\\cb" + back + "\\highlight" + back;
        }
        code += ' ';
        return code;
    }

    void writeFontTable(QByteArray &out) const
    {
        out += "{\\fonttbl";
        if (m_fonts.empty())
            out += "{\\f0\\fnil Arial;}";
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(qsizetype(i)) + (m_fonts[i].code ? "\\fmodern " : "\\fnil ");
            // A ';' would end the name early.
            appendText(out, QString(m_fonts[i].name).remove(u';'));
            out += ";}";
        }
        out += "}\n";
    }

    void writeColorTable(QByteArray &out) const
    {
        out += "{\\colortbl;";
        for (QRgb rgb : m_colors) {
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
                QByteArray::number(qBlue(rgb)) + ';';
        }
        out += "}\n";
    }

    qsizetype contentSizeGuess() const
    {
        qsizetype size = 0;
        for (const Paragraph &paragraph : m_body.paragraphs) {
            size += 16;
            for (const BodyItem &item : paragraph.items) {
                if (const auto *run = std::get_if<TextRun>(&item))
                    size += run->text.size() + 24;
                else if (const auto *picture = std::get_if<Picture>(&item))
                    size += picture->data.size() * 2 + 128;
            }
        }
        return size;
    }

    // The paragraph mark takes the font and size of the paragraph's first
    // run, so an empty line is as high as the text around it.
    QByteArray markCode(const Paragraph &paragraph)
    {
        int index = 0;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                index = m_body.styles.isValidIndex(run->style) ? run->style : 0;
                break;
            }
        }
        const TextStyle &style = m_body.styles.at(index);
        return "\\f" + QByteArray::number(fontIndex(style.FontName)) + "\\fs" +
            QByteArray::number(fontHalfPoints(style));
    }

    static int headingOf(const Paragraph &paragraph)
    {
        return paragraph.heading >= 1 && paragraph.heading <= MaxHeadingLevel ? paragraph.heading : 0;
    }

    // Headings are paragraphs of the reader's heading styles, with their
    // outline level; their look is the runs' own.
    void writeStyleSheet(QByteArray &out) const
    {
        if (!m_hasHeadings)
            return;
        out += "{\\stylesheet{\\s0 Normal;}";
        for (int level = 1; level <= MaxHeadingLevel; ++level) {
            const QByteArray n = QByteArray::number(level);
            out += "{\\s" + n + "\\outlinelevel" + QByteArray::number(level - 1) + "\\sbasedon0\\snext0 heading " + n +
                ";}";
        }
        out += "}\n";
    }

    static int rtfLevel(const ListFormat &list) { return std::clamp(list.level, 1, RtfListLevels) - 1; }

    // Word 97's lists: one list per list of the note, each
    // level numbered as the list is (a check list has no number: its boxes
    // are in the text), and one override per list, which the items name.
    void writeListTables(QByteArray &out) const
    {
        if (std::find(m_listUsed.begin(), m_listUsed.end(), true) == m_listUsed.end())
            return;
        out += "{\\*\\listtable\n";
        for (size_t i = 0; i < m_body.lists.size(); ++i) {
            if (!m_listUsed[i])
                continue;
            const QByteArray id = QByteArray::number(qsizetype(i) + 1);
            out += "{\\list\\listtemplateid" + id;
            // Levels up to the list's own: its items are of that level, and a
            // note of many lists would otherwise carry nine levels of each.
            for (int level = 0; level <= rtfLevel(m_body.lists[i]); ++level)
                writeListLevel(out, m_body.lists[i], level);
            out += "{\\listname ;}\\listid" + id + "}\n";
        }
        out += "}\n{\\*\\listoverridetable";
        for (size_t i = 0; i < m_body.lists.size(); ++i) {
            const QByteArray id = QByteArray::number(qsizetype(i) + 1);
            if (m_listUsed[i])
                out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        out += "}\n";
    }

    static int numberFormat(ListKind kind)
    {
        switch (kind) {
        case ListKind::Decimal:
            return 0;
        case ListKind::UpperRoman:
            return 1;
        case ListKind::LowerRoman:
            return 2;
        case ListKind::UpperLetter:
            return 3;
        case ListKind::LowerLetter:
            return 4;
        case ListKind::Bullet:
            return 23;
        case ListKind::Check:
            break;
        }
        return 255; // no number
    }

    static void writeListLevel(QByteArray &out, const ListFormat &list, int level)
    {
        const QByteArray format = QByteArray::number(numberFormat(list.kind));
        const QByteArray indent = QByteArray::number((level + 1) * ListIndentTwips);
        out += "{\\listlevel\\levelnfc" + format + "\\levelnfcn" + format +
            "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" + QByteArray::number(std::max(list.start, 1));
        if (list.kind == ListKind::Bullet) {
            out += "{\\leveltext\\'01";
            appendUnicode(out, u'\u2022');
            out += ";}{\\levelnumbers;}";
        } else if (list.kind == ListKind::Check) {
            out += "{\\leveltext\\'00;}{\\levelnumbers;}";
        } else {
            static const char digits[] = "0123456789";
            out += QByteArray("{\\leveltext\\'02\\'0") + digits[level] + ".;}{\\levelnumbers\\'01;}";
        }
        out += "\\fi-360\\li" + indent + "\\lin" + indent + "}";
    }

    // What an item's paragraph says of its list: the list and level (Word
    // 97's lists) and the indent. `listText` is the item's marker as text,
    // for readers without lists (unrtf). Word 6's \\pn is not written
    // beside them: LibreOffice then takes the \\pn and loses the levels.
    QByteArray listProperties(const Paragraph &paragraph, int number, QByteArray &listText)
    {
        const ListFormat *list = m_body.listOf(paragraph);
        if (!list)
            return {};
        const QByteArray indent = QByteArray::number(std::clamp(list->level, 1, MaxListLevel) * ListIndentTwips);
        QByteArray code = "\\fi-360\\li" + indent + "\\lin" + indent + "\\ls" + QByteArray::number(paragraph.list + 1) +
            "\\ilvl" + QByteArray::number(rtfLevel(*list));
        if (list->kind == ListKind::Check)
            return code;
        QString marker = listItemMarker(*list, number, false);
        marker.chop(1); // the space after it is the tab
        listText = "{\\listtext\\pard\\plain" + markCode(paragraph) + ' ';
        appendText(listText, marker);
        listText += "\\tab}";
        return code;
    }

    // A check item's box stands at the start of its text.
    void writeCheckBox(QByteArray &out, const Paragraph &paragraph)
    {
        const ListFormat *list = m_body.listOf(paragraph);
        if (!list || list->kind != ListKind::Check)
            return;
        out += '{' + markCode(paragraph) + ' ';
        appendUnicode(out, paragraph.checked ? u'\u2611' : u'\u2610');
        out += " }";
    }

    void writeParagraphs(QByteArray &out)
    {
        const std::vector<int> numbers = listItemNumbers(m_body);
        bool first = true;
        bool endsInSeparator = false;
        for (size_t i = 0; i < m_body.paragraphs.size(); ++i)
            endsInSeparator = writeParagraph(out, m_body.paragraphs[i], numbers[i], first);
        // The last paragraph needs no mark of its own, but a rule is a
        // paragraph's border, which readers draw only for a paragraph that
        // is ended (LibreOffice drops it otherwise).
        if (endsInSeparator)
            out += "\\par";
        out += '\n';
    }

    // One paragraph of the note, after the `first` one or not; true when it
    // ends in a separator line.
    bool writeParagraph(QByteArray &out, const Paragraph &paragraph, int number, bool &first)
    {
        m_inCode = m_body.codeBlockOf(paragraph) != nullptr;
        static const char *const alignments[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        QByteArray start = QByteArray("\\pard\\plain") + alignments[std::clamp(paragraph.paraStyle, 0, 3)];
        if (const int heading = headingOf(paragraph))
            start += "\\s" + QByteArray::number(heading) + "\\outlinelevel" + QByteArray::number(heading - 1);
        const QByteArray mark = markCode(paragraph);
        // The first text of an item is the item; text after a separator
        // line in it stands in the item's indent.
        QByteArray listText;
        QByteArray itemCode = listProperties(paragraph, number, listText);
        bool itemStarted = false;
        // A separator line is a paragraph of its own; text around it in
        // the same paragraph goes before and after it with the same alignment.
        bool open = false;
        bool endsInSeparator = false;
        const auto startParagraph = [&](const QByteArray &properties, const QByteArray &prefix = {}) {
            if (!first)
                out += "\\par\n";
            first = false;
            out += prefix;
            out += start;
            out += properties;
            out += ' ';
        };
        const auto startText = [&] {
            startParagraph(itemCode + mark, listText);
            if (!itemStarted)
                writeCheckBox(out, paragraph);
            itemStarted = true;
            if (const qsizetype ls = itemCode.indexOf("\\ls"); ls >= 0)
                itemCode.truncate(ls);
            listText.clear();
        };
        for (const BodyItem &item : paragraph.items) {
            if (!std::holds_alternative<TextRun>(item))
                closeLink(out);
            if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                startParagraph(separatorCode(*line));
                open = false;
                endsInSeparator = true;
                continue;
            }
            if (!open)
                startText();
            open = true;
            endsInSeparator = false;
            writeInline(out, item);
        }
        closeLink(out);
        if (paragraph.items.empty()) {
            startText();
            endsInSeparator = false;
        }
        return endsInSeparator;
    }

    // A text run (in its link, if it has one) or a picture.
    void writeInline(QByteArray &out, const BodyItem &item)
    {
        if (const auto *run = std::get_if<TextRun>(&item)) {
            enterLink(out, *run);
            out += styleCode(run->style);
            if (m_inCode)
                out += codeFont();
            appendText(out, run->text);
            out += '}';
        } else if (const auto *picture = std::get_if<Picture>(&item)) {
            writePicture(out, *picture);
        } else if (const auto *attached = std::get_if<Attachment>(&item)) {
            // A reader of RTF has no place for the file: its name stands in.
            out += '{';
            appendText(out, attachmentText(attached->name));
            out += '}';
        }
    }

    // Runs side by side with the same address are one HYPERLINK field. Only
    // the schemes the program opens are links; note links are text, as one
    // note is exported at a time.
    void enterLink(QByteArray &out, const TextRun &run)
    {
        const QByteArray address = run.noteLink.isNull() && !run.webLink.isEmpty()
            ? exportedLinkAddress(run.webLink).toLatin1()
            : QByteArray();
        if (address == m_linkAddress)
            return;
        closeLink(out);
        if (!address.isEmpty())
            out += "{\\field{\\*\\fldinst{HYPERLINK \"" + address + "\"}}{\\fldrslt{";
        m_linkAddress = address;
    }

    void closeLink(QByteArray &out)
    {
        if (!m_linkAddress.isEmpty())
            out += "}}}";
        m_linkAddress.clear();
    }

    // A line of a code block is its text in a fixed-pitch font, whatever
    // the font of its style.
    QByteArray codeFont()
    {
        if (m_codeFont.isEmpty())
            m_codeFont = "\\f" + QByteArray::number(fontIndex(QStringLiteral("Courier New"), true)) + ' '; // not a text
        return m_codeFont;
    }

    // A rule under an empty paragraph of a tiny font, in the line's colour.
    QByteArray separatorCode(const SeparatorLine &line)
    {
        return "\\brdrb\\brdrs\\brdrw" + QByteArray::number(std::clamp(line.width * TwipsPerPixel, 1, MaxBorderTwips)) +
            "\\brsp20\\brdrcf" + QByteArray::number(colorIndex(line.color)) + "\\fs4";
    }

    static void writePicture(QByteArray &out, const Picture &picture)
    {
        const std::optional<PngPicture> png = pictureAsPng(picture);
        if (!png)
            return;
        const int width = png->size.width(), height = png->size.height();
        const qint64 shownWidth = picture.isSized() ? picture.shownWidth : width;
        const qint64 shownHeight = picture.isSized() ? picture.shownHeight : height;
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(width) + "\\pich" + QByteArray::number(height) +
            "\\picwgoal" + QByteArray::number(shownWidth * TwipsPerPixel) + "\\pichgoal" +
            QByteArray::number(shownHeight * TwipsPerPixel) + '\n';
        const QByteArray hex = png->png.toHex();
        // Lines of 128 digits, as word processors write them.
        for (qsizetype at = 0; at < hex.size(); at += 128) {
            out.append(hex.constData() + at, std::min<qsizetype>(128, hex.size() - at));
            out += '\n';
        }
        out += '}';
    }

    static void appendText(QByteArray &out, const QString &text)
    {
        const qsizetype size = text.size();
        const QChar *chars = text.constData();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = chars[i].unicode();
            if (c >= 0x20 && c < 0x80) {
                if (c == u'\\' || c == u'{' || c == u'}')
                    out += '\\';
                out += char(c);
            } else if (c == u'\t') {
                out += "\\tab ";
            } else if (c == 0x2028) {
                out += "\\line ";
            } else if (c >= 0x80) {
                appendUnicode(out, c);
            }
            // Other control characters have no meaning in a document.
        }
    }

    // \uN takes a signed 16-bit number. The fallback after it, for readers
    // that do not know \u, is the character in the code page the header
    // names, or '?'; always as a \'hh escape, since some readers skip a whole
    // word after \uN instead of one character. A pair of surrogates is two
    // escapes, as Word writes it.
    static void appendUnicode(QByteArray &out, char16_t c)
    {
        static const char digits[] = "0123456789abcdef";
        out += "\\u";
        out += QByteArray::number(qint16(c));
        int byte = QChar::isSurrogate(c) ? -1 : cp1252Byte(c);
        if (byte < 0x80)
            byte = '?';
        out += "\\'";
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }

    const NoteBody &m_body;
    struct Font {
        QString name;
        bool code = false;
    };
    std::vector<Font> m_fonts;
    std::vector<bool> m_listUsed;
    bool m_hasHeadings = false;
    QByteArray m_linkAddress; // of the hyperlink field open in the paragraph
    QHash<QString, int> m_fontIndex;
    bool m_inCode = false; // the paragraph written is a line of code
    QByteArray m_codeFont;
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    std::vector<QByteArray> m_styleCodes;
};

} // namespace

QByteArray bodyToRtf(const NoteBody &body)
{
    return RtfWriter(body).write();
}

} // namespace corvanta
