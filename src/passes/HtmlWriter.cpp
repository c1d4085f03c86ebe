#include "passes/HtmlWriter.h"

#include "notebody/PicturePng.h"

#include <QUrl>

#include <algorithm>

namespace corvanta {
namespace {

const char *const Alignments[] = {"left", "center", "right", "justify"};

QString colorName(const QColor &color)
{
    return QColor::fromRgb(color.rgb()).name(QColor::HexRgb);
}

// `text` as a CSS string literal in single quotes that holds nothing able to
// end the string, the declaration, a style element or a style attribute in
// double quotes. Letters, digits and the punctuation font names hold go as
// they are; quotes, a backslash, < > &, and every control character go as a
// hex escape, which a browser reads back as the character (the space after
// one ends it). U+0000 is left out: CSS reads it as U+FFFD.
QString cssString(QStringView text)
{
    const auto plain = [](char16_t c) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            return false;
        return !QStringView(u"'\"\\<>&").contains(QChar(c));
    };
    QString out = QStringLiteral("'");
    for (QChar c : text) {
        if (plain(c.unicode()))
            out += c;
        else if (c.unicode() != 0)
            out += u'\\' + QString::number(c.unicode(), 16) + u' ';
    }
    return out + u'\'';
}

// The generic family a font name falls back to where it is not installed,
// as the editor's font matching (fontconfig's families on Linux) does: the
// best-known serif and fixed-width names by their own, every other name to
// sans-serif, the system's default face. Without one a browser would show
// its own default, a serif face, where the editor shows a sans-serif one.
QLatin1StringView genericFamily(const QString &fontName)
{
    static const char *const serif[] = {"times", "times new roman", "georgia", "garamond", "cambria",
                                        "book antiqua", "palatino", "palatino linotype", "century schoolbook",
                                        "bookman old style", "constantia", "liberation serif", "dejavu serif",
                                        "serif"};
    static const char *const monospace[] = {"courier", "courier new", "consolas", "lucida console", "fixedsys",
                                            "terminal", "lucida sans typewriter", "liberation mono", "dejavu sans mono",
                                            "monospace"};
    const QString name = fontName.trimmed().toLower();
    const auto among = [&name](const auto &names) {
        return std::any_of(std::begin(names), std::end(names), [&name](const char *n) { return name == QLatin1StringView(n); });
    };
    if (among(monospace) || name.endsWith(QLatin1StringView(" mono")))
        return QLatin1StringView("monospace");
    if (among(serif))
        return QLatin1StringView("serif");
    return QLatin1StringView("sans-serif");
}

// The declarations of a text style; what a browser does anyway is left out.
QString styleDeclarations(const TextStyle &style)
{
    // The name goes in after the numbers: a "%2" in it stays as it is.
    QString css = QStringLiteral("font-family:") + cssString(style.FontName) + QStringLiteral(", ")
        + genericFamily(style.FontName) + QStringLiteral("; font-size:%1pt; color:%2").arg(style.Size).arg(colorName(style.Color));
    if (style.has(ffBold))
        css += QStringLiteral("; font-weight:bold");
    if (style.has(ffItalic))
        css += QStringLiteral("; font-style:italic");
    if (style.has(ffUnderline) || style.has(ffStrikeOut)) {
        css += QStringLiteral("; text-decoration:");
        css += style.has(ffUnderline) && style.has(ffStrikeOut) ? QStringLiteral("underline line-through") // not a text
            : style.has(ffUnderline)                            ? QStringLiteral("underline")
                                                                : QStringLiteral("line-through");
    }
    if (style.BackColor.isValid())
        css += QStringLiteral("; background-color:") + colorName(style.BackColor);
    return css;
}

QString separatorDeclarations(const SeparatorLine &line)
{
    return QStringLiteral("height:%1px; border:none; color:%2; background-color:%2")
        .arg(std::max(line.width, 1))
        .arg(colorName(line.color));
}

// Text for an HTML text node or attribute. A line break inside a paragraph
// becomes <br>; control characters HTML does not allow are left out. Plain
// stretches are copied whole.
void appendEscaped(QString &out, QStringView text)
{
    const auto plain = [](char16_t c) {
        return c >= 0x20 && c != u'&' && c != u'<' && c != u'>' && c != u'"' && (c < 0x7F || c > 0x9F) && c != 0x2028;
    };
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && plain(text[end].unicode()))
            ++end;
        out += text.mid(start, end - start);
        if (end == size)
            break;
        switch (text[end].unicode()) {
        case u'&': out += QLatin1StringView("&amp;"); break;
        case u'<': out += QLatin1StringView("&lt;"); break;
        case u'>': out += QLatin1StringView("&gt;"); break;
        case u'"': out += QLatin1StringView("&quot;"); break;
        case u'\t': out += u'\t'; break;
        case 0x2028: out += QLatin1StringView("<br>"); break;
        default: break;
        }
        start = end + 1;
    }
}

class HtmlWriter {
public:
    HtmlWriter(const NoteBody &body, const HtmlOptions &options) : m_body(body), m_options(options) {}

    HtmlPage write()
    {
        m_styleUsed.assign(size_t(m_body.styles.count()), false);
        QString page;
        page.reserve(bodySizeGuess());
        writeBody(page);
        QString head = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
        appendEscaped(head, m_options.title);
        head += QStringLiteral("</title>\n");
        if (m_options.styleSheet)
            writeStyleSheet(head);
        head += QStringLiteral("</head>\n<body>\n");
        m_page.html = head.toUtf8() + page.toUtf8() + QByteArrayLiteral("</body>\n</html>\n");
        return std::move(m_page);
    }

private:
    int validStyle(int index) const { return m_body.styles.isValidIndex(index) ? index : 0; }

    qsizetype bodySizeGuess() const
    {
        qsizetype size = 0;
        for (const Paragraph &paragraph : m_body.paragraphs) {
            size += 64;
            for (const BodyItem &item : paragraph.items) {
                if (const auto *run = std::get_if<TextRun>(&item))
                    size += run->text.size() + (m_options.styleSheet ? 32 : 128);
            }
        }
        return size;
    }

    // One class per text style used (s and the style's index), one per
    // alignment other than left.
    void writeStyleSheet(QString &out) const
    {
        out += QStringLiteral("<style>\np { margin:0; white-space:pre-wrap }\n");
        for (int a = paCenter; a <= paJustify; ++a)
            out += QStringLiteral(".%1 { text-align:%1 }\n").arg(QLatin1StringView(Alignments[a]));
        for (int i = 0; i < m_body.styles.count(); ++i) {
            if (m_styleUsed[size_t(i)])
                out += QStringLiteral(".s%1 { %2 }\n").arg(i).arg(styleDeclarations(m_body.styles.at(i)));
        }
        out += QStringLiteral("</style>\n");
    }

    QString paragraphTag(int paraStyle) const
    {
        const int alignment = std::clamp(paraStyle, 0, 3);
        if (m_options.styleSheet) {
            return alignment == paLeft ? QStringLiteral("<p>")
                                       : QStringLiteral("<p class=\"%1\">").arg(QLatin1StringView(Alignments[alignment]));
        }
        QString tag = QStringLiteral("<p style=\"margin:0; white-space:pre-wrap");
        if (alignment != paLeft)
            tag += QStringLiteral("; text-align:") + QLatin1StringView(Alignments[alignment]);
        return tag + QStringLiteral("\">");
    }

    const QString &runOpening(int style)
    {
        if (m_runOpenings.empty())
            m_runOpenings.resize(size_t(m_body.styles.count()));
        QString &opening = m_runOpenings[size_t(style)];
        if (opening.isEmpty()) {
            if (m_options.styleSheet) {
                opening = QStringLiteral("<span class=\"s%1\">").arg(style);
            } else {
                opening = QStringLiteral("<span style=\"");
                appendEscaped(opening, styleDeclarations(m_body.styles.at(style)));
                opening += QStringLiteral("\">");
            }
        }
        return opening;
    }

    void writeBody(QString &out)
    {
        for (const Paragraph &paragraph : m_body.paragraphs) {
            const QString open = paragraphTag(paragraph.paraStyle);
            bool inParagraph = false;
            bool hasContent = false;
            for (const BodyItem &item : paragraph.items) {
                if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                    if (inParagraph)
                        out += paragraphEnd(hasContent);
                    inParagraph = false;
                    hasContent = false;
                    out += QStringLiteral("<hr style=\"") + separatorDeclarations(*line) + QStringLiteral("\">\n");
                    continue;
                }
                if (!inParagraph)
                    out += open;
                inParagraph = true;
                if (const auto *run = std::get_if<TextRun>(&item)) {
                    writeRun(out, *run);
                    hasContent = true;
                } else if (const auto *picture = std::get_if<Picture>(&item)) {
                    hasContent = writePicture(out, *picture) || hasContent;
                }
            }
            // A paragraph with nothing to show (empty, or only a picture that
            // does not decode) is an empty line, as in the editor.
            if (paragraph.items.empty())
                out += open + QStringLiteral("<br></p>\n");
            else if (inParagraph)
                out += paragraphEnd(hasContent);
        }
    }

    // A paragraph with nothing shown in it is an empty line.
    static QString paragraphEnd(bool hasContent)
    {
        return hasContent ? QStringLiteral("</p>\n") : QStringLiteral("<br></p>\n");
    }

    void writeRun(QString &out, const TextRun &run)
    {
        const int style = validStyle(run.style);
        m_styleUsed[size_t(style)] = true;
        out += runOpening(style);
        appendEscaped(out, run.text);
        out += QStringLiteral("</span>");
    }

    // False when the picture does not decode: it is left out.
    bool writePicture(QString &out, const Picture &picture)
    {
        std::optional<PngPicture> png = pictureAsPng(picture);
        if (!png)
            return false;
        const QString fileName = QStringLiteral("%1%2%3.png")
                                     .arg(m_options.picturePrefix, m_options.pictureStem)
                                     .arg(m_page.pictures.size() + 1);
        out += QStringLiteral("<img src=\"");
        appendEscaped(out, QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
        out += QStringLiteral("\" width=\"%1\" height=\"%2\" alt=\"\">").arg(png->size.width()).arg(png->size.height());
        m_page.pictures.push_back(HtmlPicture{fileName, std::move(png->png)});
        return true;
    }

    const NoteBody &m_body;
    const HtmlOptions &m_options;
    HtmlPage m_page;
    std::vector<bool> m_styleUsed;
    std::vector<QString> m_runOpenings;
};

} // namespace

HtmlPage bodyToHtml(const NoteBody &body, const HtmlOptions &options)
{
    return HtmlWriter(body, options).write();
}

} // namespace corvanta
