#include "passes/HtmlWriter.h"

#include "notebody/PicturePng.h"
#include "passes/AttachmentFiles.h"
#include "notebody/PlainText.h"
#include "passes/ExportLinks.h"
#include "passes/HtmlTables.h"

#include <QUrl>

#include <algorithm>

namespace corvanta {
namespace {

const char *const Alignments[] = {"left", "center", "right", "justify"};
// The background of a code block, as the editor shows it.
const QLatin1StringView CodeBackground("#f2f4f7");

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
    // lists of names, packed (kept as written):
    // clang-format off
    static const char *const serif[] = {"times", "times new roman", "georgia", "garamond", "cambria",
                                        "book antiqua", "palatino", "palatino linotype", "century schoolbook",
                                        "bookman old style", "constantia", "liberation serif", "dejavu serif",
                                        "serif"};
    static const char *const monospace[] = {"courier", "courier new", "consolas", "lucida console", "fixedsys",
                                            "terminal", "lucida sans typewriter", "liberation mono", "dejavu sans mono",
                                            "monospace"};
    // clang-format on
    const QString name = fontName.trimmed().toLower();
    const auto among = [&name](const auto &names) {
        return std::any_of(std::begin(names), std::end(names),
                           [&name](const char *n) { return name == QLatin1StringView(n); });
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
    QString css = QStringLiteral("font-family:") + cssString(style.FontName) + QStringLiteral(", ") +
        genericFamily(style.FontName) +
        QStringLiteral("; font-size:%1pt; color:%2").arg(style.Size).arg(colorName(style.Color));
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
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        case u'\t':
            out += u'\t';
            break;
        case 0x2028:
            out += QLatin1StringView("<br>");
            break;
        default:
            break;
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
        if (!m_options.styleSheetHref.isEmpty()) {
            head += QStringLiteral("<link rel=\"stylesheet\" href=\"");
            appendEscaped(head, m_options.styleSheetHref);
            head += QStringLiteral("\">\n");
        }
        if (m_options.styleSheet)
            writeStyleSheet(head);
        head += QStringLiteral("</head>\n<body>\n");
        head += m_options.bodyStart;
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
        if (m_hasHeadings)
            out += QStringLiteral("h1, h2, h3 { margin:0; white-space:pre-wrap; font-weight:normal }\n");
        if (m_hasCheckList)
            out += QStringLiteral("ul.check { list-style-type:none }\n");
        if (m_hasCode)
            out += QStringLiteral("pre { margin:0; white-space:pre-wrap; background:%1 }\n").arg(CodeBackground);
        if (m_hasTables)
            out += htmlTableStyleSheet();
        for (int i = 0; i < m_body.styles.count(); ++i) {
            if (m_styleUsed[size_t(i)])
                out += QStringLiteral(".s%1 { %2 }\n").arg(i).arg(styleDeclarations(m_body.styles.at(i)));
        }
        out += QStringLiteral("</style>\n");
    }

    // The element a paragraph is: p, or h1 to h3 for a heading. A heading's
    // look comes from its runs' styles, so it is not bold of itself.
    static QLatin1StringView paragraphElement(const Paragraph &paragraph)
    {
        static const char *const elements[] = {"p", "h1", "h2", "h3"};
        return QLatin1StringView(
            elements[paragraph.heading >= 1 && paragraph.heading <= MaxHeadingLevel ? paragraph.heading : 0]);
    }

    QString paragraphTag(const Paragraph &paragraph) const
    {
        const int alignment = std::clamp(paragraph.paraStyle, 0, 3);
        const QLatin1StringView element = paragraphElement(paragraph);
        if (m_options.styleSheet) {
            return alignment == paLeft
                ? u'<' + element + u'>'
                : QStringLiteral("<%1 class=\"%2\">").arg(element, QLatin1StringView(Alignments[alignment]));
        }
        QString tag = u'<' + element + QStringLiteral(" style=\"margin:0; white-space:pre-wrap");
        if (paragraph.heading > 0)
            tag += QStringLiteral("; font-weight:normal");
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
        m_numbers = listItemNumbers(m_body);
        for (size_t i = 0; i < m_body.paragraphs.size();) {
            if (m_body.tableOf(m_body.paragraphs[i])) {
                closeLists(out);
                m_hasTables = true;
                i = writeHtmlTable(out, m_body, i,
                                   {m_options.styleSheet, [this](QString &cellOut, const std::vector<size_t> &cell) {
                                        writeParagraphs(cellOut, cell);
                                    }});
                continue;
            }
            if (writeCodeLine(out, i)) {
                ++i;
                continue;
            }
            writeListedParagraph(out, i++);
        }
        closeLists(out);
    }

    // A cell's paragraphs, its lists closed at its end.
    void writeParagraphs(QString &out, const std::vector<size_t> &paragraphs)
    {
        for (const size_t i : paragraphs)
            writeListedParagraph(out, i);
        closeLists(out);
    }

    void writeListedParagraph(QString &out, size_t i)
    {
        const Paragraph &paragraph = m_body.paragraphs[i];
        m_hasHeadings = m_hasHeadings || paragraph.heading > 0;
        enterList(out, paragraph, m_numbers[i]);
        writeParagraph(out, paragraph);
    }

    void closeLists(QString &out)
    {
        while (!m_openLists.empty())
            closeList(out);
    }

    void writeParagraph(QString &out, const Paragraph &paragraph)
    {
        const QString open = paragraphTag(paragraph) + checkBox(paragraph);
        const QString close = QStringLiteral("</") + paragraphElement(paragraph) + QStringLiteral(">\n");
        bool inParagraph = false;
        bool hasContent = false;
        for (const BodyItem &item : paragraph.items) {
            const auto *run = std::get_if<TextRun>(&item);
            if (!run)
                closeLink(out);
            if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                if (inParagraph)
                    out += paragraphEnd(hasContent, close);
                inParagraph = false;
                hasContent = false;
                out += QStringLiteral("<hr style=\"") + separatorDeclarations(*line) + QStringLiteral("\">\n");
                continue;
            }
            if (!inParagraph)
                out += open;
            inParagraph = true;
            if (run) {
                writeRun(out, *run);
                hasContent = true;
            } else if (const auto *picture = std::get_if<Picture>(&item)) {
                hasContent = writePicture(out, *picture) || hasContent;
            } else if (const auto *attached = std::get_if<Attachment>(&item)) {
                writeAttachment(out, *attached);
                hasContent = true;
            }
        }
        closeLink(out);
        // A paragraph with nothing to show (empty, or only a picture that
        // does not decode) is an empty line, as in the editor.
        if (paragraph.items.empty())
            out += open + QStringLiteral("<br>") + close;
        else if (inParagraph)
            out += paragraphEnd(hasContent, close);
    }

    // A line of a code block: the block is one pre and code element with
    // the language as its class ("language-cpp"), its lines its text as it
    // stands. False for a paragraph that is no code.
    bool writeCodeLine(QString &out, size_t index)
    {
        const Paragraph &paragraph = m_body.paragraphs[index];
        const CodeBlock *code = m_body.codeBlockOf(paragraph);
        if (!code)
            return false;
        const auto sameBlock = [&](size_t other) {
            return other < m_body.paragraphs.size() && m_body.paragraphs[other].block == paragraph.block;
        };
        if (index == 0 || !sameBlock(index - 1)) {
            closeLink(out);
            while (!m_openLists.empty())
                closeList(out);
            out += preOpening(*code);
        } else {
            out += u'\n';
        }
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                appendEscaped(out, run->text);
        }
        if (!sameBlock(index + 1))
            out += QStringLiteral("</code></pre>\n");
        return true;
    }

    QString preOpening(const CodeBlock &code)
    {
        m_hasCode = true;
        QString open = m_options.styleSheet
            ? QStringLiteral("<pre><code")
            : QStringLiteral("<pre style=\"margin:0; white-space:pre-wrap; background:%1\"><code").arg(CodeBackground);
        const QString name = exportedCodeLanguage(code.language);
        if (!name.isEmpty()) {
            open += QStringLiteral(" class=\"language-");
            appendEscaped(open, name);
            open += u'"';
        }
        return open + u'>';
    }

    // A paragraph with nothing shown in it is an empty line.
    static QString paragraphEnd(bool hasContent, const QString &close)
    {
        return hasContent ? close : QStringLiteral("<br>") + close;
    }

    // A check-list item's box, ticked or not; it cannot be changed in the page.
    QString checkBox(const Paragraph &paragraph) const
    {
        const ListFormat *list = m_body.listOf(paragraph);
        if (!list || list->kind != ListKind::Check)
            return {};
        return paragraph.checked ? QStringLiteral("<input type=\"checkbox\" disabled checked> ")
                                 : QStringLiteral("<input type=\"checkbox\" disabled> ");
    }

    // Lists are nested as the items' levels say: an item of a deeper list
    // stands inside the open item of the list around it. A list met again
    // after others is opened again, numbered on from where it was.
    void enterList(QString &out, const Paragraph &paragraph, int number)
    {
        const ListFormat *list = m_body.listOf(paragraph);
        const int level = list ? list->level : 0;
        while (!m_openLists.empty() &&
               (m_openLists.back().level > level ||
                (m_openLists.back().level == level && m_openLists.back().list != paragraph.list)))
            closeList(out);
        if (!list)
            return;
        if (!m_openLists.empty() && m_openLists.back().list == paragraph.list) {
            out += QStringLiteral("</li>\n<li>");
            return;
        }
        out += listOpening(*list, number) + QStringLiteral("\n<li>");
        m_openLists.push_back(
            OpenList{paragraph.list, level, list->kind == ListKind::Bullet || list->kind == ListKind::Check});
    }

    void closeList(QString &out)
    {
        out += m_openLists.back().bulleted ? QStringLiteral("</li>\n</ul>\n") : QStringLiteral("</li>\n</ol>\n");
        m_openLists.pop_back();
    }

    QString listOpening(const ListFormat &list, int number)
    {
        if (list.kind == ListKind::Check) {
            m_hasCheckList = true;
            return m_options.styleSheet ? QStringLiteral("<ul class=\"check\">")
                                        : QStringLiteral("<ul style=\"list-style-type:none\">");
        }
        if (list.kind == ListKind::Bullet)
            return QStringLiteral("<ul>");
        static const char types[] = "1aAiI"; // Decimal to UpperRoman
        const char type = types[std::clamp(int(list.kind) - int(ListKind::Decimal), 0, 4)];
        QString tag = QStringLiteral("<ol");
        if (type != '1')
            tag += QStringLiteral(" type=\"%1\"").arg(QLatin1Char(type));
        if (number != 1)
            tag += QStringLiteral(" start=\"%1\"").arg(number);
        return tag + u'>';
    }

    // Runs side by side that lead to the same place are one link. A web
    // address of a scheme the program does not open is text; a note link is
    // text too, marked with the note's identity, unless the note's page is
    // written beside this one: then it is a link to that page.
    QString linkOpening(const TextRun &run) const
    {
        if (!run.noteLink.isNull()) {
            const QString identity = exportedNoteIdentity(run.noteLink);
            const QString href = m_options.noteHref ? m_options.noteHref(run.noteLink) : QString();
            if (href.isEmpty())
                return QStringLiteral("<span data-note=\"") + identity + QStringLiteral("\">");
            QString opening = QStringLiteral("<a href=\"");
            appendEscaped(opening, href);
            return opening + QStringLiteral("\" data-note=\"") + identity + QStringLiteral("\">");
        }
        const QString address = exportedLinkAddress(run.webLink);
        return address.isEmpty() ? QString() : QStringLiteral("<a href=\"") + address + QStringLiteral("\">");
    }

    void enterLink(QString &out, const TextRun &run)
    {
        QString opening = run.isLink() ? linkOpening(run) : QString();
        if (opening == m_linkOpening)
            return;
        closeLink(out);
        out += opening;
        m_linkOpening = std::move(opening);
    }

    void closeLink(QString &out)
    {
        if (m_linkOpening.isEmpty())
            return;
        out += m_linkOpening.startsWith(QLatin1StringView("<a")) ? QStringLiteral("</a>") : QStringLiteral("</span>");
        m_linkOpening.clear();
    }

    void writeRun(QString &out, const TextRun &run)
    {
        const int style = validStyle(run.style);
        m_styleUsed[size_t(style)] = true;
        enterLink(out, run);
        const bool code = m_body.styles.at(style).has(ffCode);
        if (code)
            out += QStringLiteral("<code>");
        out += runOpening(style);
        appendEscaped(out, run.text);
        out += code ? QStringLiteral("</span></code>") : QStringLiteral("</span>");
    }

    // False when the picture does not decode: it is left out.
    bool writePicture(QString &out, const Picture &picture)
    {
        std::optional<PngPicture> png = pictureAsPng(picture, m_options.pictureEffort);
        if (!png)
            return false;
        const QString fileName = QStringLiteral("%1%2%3.png")
                                     .arg(m_options.picturePrefix, m_options.pictureStem)
                                     .arg(m_page.pictures.size() + 1);
        out += QStringLiteral("<img src=\"");
        appendEscaped(out, m_options.pictureHrefPrefix + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
        const QSize shown = picture.isSized() ? QSize(picture.shownWidth, picture.shownHeight) : png->size;
        out += QStringLiteral("\" width=\"%1\" height=\"%2\" alt=\"\">").arg(shown.width()).arg(shown.height());
        m_page.pictures.push_back(HtmlPicture{fileName, std::move(png->png)});
        return true;
    }

    // A link to the file, written beside the page under a name of its own.
    void writeAttachment(QString &out, const Attachment &attached)
    {
        QStringList taken;
        for (const HtmlFile &file : m_page.files)
            taken << file.fileName;
        const QString fileName =
            uniqueAttachmentName(safeAttachmentName(m_options.attachmentPrefix + attached.name), taken);
        out += QStringLiteral("<a class=\"attachment\" href=\"");
        appendEscaped(out, m_options.attachmentHrefPrefix + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
        out += QStringLiteral("\">");
        appendEscaped(out, attached.name);
        out += QStringLiteral("</a>");
        m_page.files.push_back(HtmlFile{fileName, attached.data});
    }

    const NoteBody &m_body;
    const HtmlOptions &m_options;
    HtmlPage m_page;
    std::vector<bool> m_styleUsed;
    std::vector<QString> m_runOpenings;

    struct OpenList {
        int list; // index into the body's lists
        int level;
        bool bulleted; // ul, else ol
    };
    std::vector<OpenList> m_openLists;
    QString m_linkOpening; // of the link open in the paragraph, empty: none
    bool m_hasHeadings = false;
    bool m_hasCheckList = false;
    bool m_hasCode = false;
    bool m_hasTables = false;
    std::vector<int> m_numbers; // of each paragraph, as listItemNumbers() counts them
};

} // namespace

HtmlPage bodyToHtml(const NoteBody &body, const HtmlOptions &options)
{
    return HtmlWriter(body, options).write();
}

} // namespace corvanta
