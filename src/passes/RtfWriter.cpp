#include "passes/RtfWriter.h"

#include "document/Cp1252.h"
#include "notebody/PicturePng.h"

#include <QHash>

#include <algorithm>

namespace corvanta {
namespace {

// A pixel is 15 twips on a 96 dpi screen, the size the editor shows.
constexpr int TwipsPerPixel = 15;
// Word ignores paragraph border widths above 75 twips.
constexpr int MaxBorderTwips = 75;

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

    int fontIndex(const QString &name)
    {
        const auto found = m_fontIndex.constFind(name);
        if (found != m_fontIndex.constEnd())
            return *found;
        m_fonts.push_back(name);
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
        for (const Paragraph &paragraph : m_body.paragraphs) {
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
        code = "{\\f" + QByteArray::number(fontIndex(style.FontName)) + "\\fs"
            + QByteArray::number(fontHalfPoints(style));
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
            out += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil ";
            // A ';' would end the name early.
            appendText(out, QString(m_fonts[i]).remove(u';'));
            out += ";}";
        }
        out += "}\n";
    }

    void writeColorTable(QByteArray &out) const
    {
        out += "{\\colortbl;";
        for (QRgb rgb : m_colors) {
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
                + QByteArray::number(qBlue(rgb)) + ';';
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
        return "\\f" + QByteArray::number(fontIndex(style.FontName)) + "\\fs" + QByteArray::number(fontHalfPoints(style));
    }

    void writeParagraphs(QByteArray &out)
    {
        static const char *const alignments[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        bool first = true;
        bool endsInSeparator = false;
        for (const Paragraph &paragraph : m_body.paragraphs) {
            const QByteArray start = QByteArray("\\pard\\plain") + alignments[std::clamp(paragraph.paraStyle, 0, 3)];
            const QByteArray mark = markCode(paragraph);
            // A separator line is a paragraph of its own; text around it in
            // the same paragraph goes before and after it with the same alignment.
            bool open = false;
            const auto startParagraph = [&](const QByteArray &properties) {
                if (!first)
                    out += "\\par\n";
                first = false;
                out += start;
                out += properties;
                out += ' ';
            };
            for (const BodyItem &item : paragraph.items) {
                if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                    startParagraph(separatorCode(*line));
                    open = false;
                    endsInSeparator = true;
                    continue;
                }
                if (!open)
                    startParagraph(mark);
                open = true;
                endsInSeparator = false;
                if (const auto *run = std::get_if<TextRun>(&item)) {
                    out += styleCode(run->style);
                    appendText(out, run->text);
                    out += '}';
                } else if (const auto *picture = std::get_if<Picture>(&item)) {
                    writePicture(out, *picture);
                }
            }
            if (paragraph.items.empty()) {
                startParagraph(mark);
                endsInSeparator = false;
            }
        }
        // The last paragraph needs no mark of its own, but a rule is a
        // paragraph's border, which readers draw only for a paragraph that
        // is ended (LibreOffice drops it otherwise).
        if (endsInSeparator)
            out += "\\par";
        out += '\n';
    }

    // A rule under an empty paragraph of a tiny font, in the line's colour.
    QByteArray separatorCode(const SeparatorLine &line)
    {
        return "\\brdrb\\brdrs\\brdrw" + QByteArray::number(std::clamp(line.width * TwipsPerPixel, 1, MaxBorderTwips))
            + "\\brsp20\\brdrcf" + QByteArray::number(colorIndex(line.color)) + "\\fs4";
    }

    static void writePicture(QByteArray &out, const Picture &picture)
    {
        const std::optional<PngPicture> png = pictureAsPng(picture);
        if (!png)
            return;
        const int width = png->size.width(), height = png->size.height();
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(width) + "\\pich" + QByteArray::number(height)
            + "\\picwgoal" + QByteArray::number(qint64(width) * TwipsPerPixel) + "\\pichgoal"
            + QByteArray::number(qint64(height) * TwipsPerPixel) + '\n';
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
    std::vector<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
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
