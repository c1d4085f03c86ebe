#include "passes/MarkdownWriter.h"

#include "notebody/PicturePng.h"
#include "notebody/PlainText.h"
#include "passes/ExportLinks.h"

#include <QRegularExpression>

namespace corvanta {
namespace {

// Characters Markdown could read as formatting; a backslash makes each one
// itself (any ASCII punctuation may be escaped so).
bool needsEscape(QChar c)
{
    switch (c.unicode()) {
    case '\\':
    case '`':
    case '*':
    case '_':
    case '[':
    case ']':
    case '<':
    case '>':
    case '#':
    case '|':
    case '~':
    case '!':
    case '&':
        return true;
    default:
        return false;
    }
}

QString escapedText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (needsEscape(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// A line must not start as a block of its own (a list item, a heading's
// underline, a numbered item) when it is text.
QString escapedLineStart(QString line)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)([.)])"));
    if (line.startsWith(u'-') || line.startsWith(u'+') || line.startsWith(u'='))
        return u'\\' + line;
    if (line.isEmpty() || !line.front().isDigit())
        return line;
    const QRegularExpressionMatch match = numbered.match(line);
    if (match.hasMatch())
        line.insert(match.capturedLength(1), u'\\');
    return line;
}

// The address as it can stand between the parentheses of a link.
QString linkTarget(QString address)
{
    return address.replace(u'(', QStringLiteral("%28")).replace(u')', QStringLiteral("%29"));
}

QString codeSpan(const QString &text)
{
    QString fence = QStringLiteral("`");
    while (text.contains(fence))
        fence += u'`';
    const bool pad = text.startsWith(u'`') || text.endsWith(u'`');
    return fence + (pad ? QStringLiteral(" ") : QString()) + text + (pad ? QStringLiteral(" ") : QString()) + fence;
}

class MarkdownWriter {
public:
    MarkdownWriter(const NoteBody &body, const MarkdownOptions &options, int firstPicture)
        : m_body(body),
          m_options(options),
          m_nextPicture(firstPicture)
    {
    }

    MarkdownPage write()
    {
        const std::vector<int> numbers = listItemNumbers(m_body);
        bool previousWasItem = false;
        for (size_t i = 0; i < m_body.paragraphs.size(); ++i) {
            const Paragraph &paragraph = m_body.paragraphs[i];
            const ListFormat *list = m_body.listOf(paragraph);
            const QString inline_ = inlineText(paragraph);
            if (list) {
                // Items of one list stand on lines one after the other.
                if (!previousWasItem && !m_page.text.isEmpty())
                    m_page.text += u'\n';
                writeListItem(*list, numbers[i], paragraph.checked, inline_);
            } else if (paragraph.heading > 0) {
                startBlock();
                writeHeading(paragraph.heading, inline_);
            } else if (!inline_.isEmpty()) {
                startBlock();
                writeParagraph(inline_);
            } else {
                continue;
            }
            previousWasItem = list != nullptr;
        }
        return std::move(m_page);
    }

private:
    // Blocks other than the items of a list stand apart by a blank line.
    void startBlock()
    {
        if (!m_page.text.isEmpty())
            m_page.text += u'\n';
    }

    // --- paragraphs, one function per kind ---

    void writeHeading(int level, const QString &text) { m_page.text += QString(level, u'#') + u' ' + text + u'\n'; }

    void writeParagraph(const QString &text) { m_page.text += text + u'\n'; }

    void writeListItem(const ListFormat &list, int number, bool checked, const QString &text)
    {
        const int level = std::clamp(list.level, 1, MaxListLevel);
        m_indents.resize(size_t(level));
        const int indent = level > 1 ? m_indents[size_t(level - 2)] : 0;
        QString marker;
        if (list.kind == ListKind::Check)
            marker = checked ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ");
        else if (list.kind == ListKind::Bullet)
            marker = QStringLiteral("- ");
        else
            marker = QStringLiteral("%1. ").arg(number);
        // An item nested below this one starts where this one's text does.
        m_indents[size_t(level - 1)] = indent + int(marker.size() - (list.kind == ListKind::Check ? 4 : 0));
        m_page.text += QString(indent, u' ') + marker + text + u'\n';
    }

    // --- items, one function per kind ---

    QString inlineText(const Paragraph &paragraph)
    {
        QString out;
        m_linkOpen.clear();
        for (const BodyItem &item : paragraph.items)
            std::visit([&](const auto &piece) { writeItem(out, piece); }, item);
        closeLink(out);
        return escapedLineStart(out);
    }

    void writeItem(QString &out, const TextRun &run)
    {
        enterLink(out, run);
        out += formattedRun(run);
    }

    void writeItem(QString &out, const SeparatorLine &)
    {
        closeLink(out);
        // A thematic break stands alone, with blank lines around it.
        out += QStringLiteral("\n\n---\n\n");
    }

    void writeItem(QString &out, const Picture &picture)
    {
        closeLink(out);
        std::optional<PngPicture> png = pictureAsPng(picture);
        if (!png || !m_options.pictureHref)
            return;
        const int number = m_nextPicture++;
        out += QStringLiteral("![](") + linkTarget(m_options.pictureHref(number)) + u')';
        m_page.pictures.push_back({number, std::move(png->png)});
    }

    // Named as the text version names it; the file itself stays in the note.
    void writeItem(QString &out, const Attachment &attachment)
    {
        closeLink(out);
        out += escapedText(attachmentText(attachment.name));
    }

    QString formattedRun(const TextRun &run) const
    {
        const TextStyle &style = m_body.styles.at(m_body.styles.isValidIndex(run.style) ? run.style : 0);
        if (style.has(ffCode))
            return run.text.isEmpty() ? QString() : codeSpan(run.text);
        if (!style.has(ffBold) && !style.has(ffItalic) && !style.has(ffStrikeOut))
            return escapedText(run.text);
        // Emphasis must touch its text: spaces at the ends go outside it.
        const QString trimmed = run.text.trimmed();
        if (trimmed.isEmpty())
            return run.text;
        qsizetype lead = 0;
        while (run.text.at(lead).isSpace())
            ++lead;
        QString marks;
        if (style.has(ffBold))
            marks += QStringLiteral("**");
        if (style.has(ffItalic))
            marks += u'*';
        if (style.has(ffStrikeOut))
            marks += QStringLiteral("~~");
        QString closing = marks;
        std::reverse(closing.begin(), closing.end());
        return run.text.left(lead) + marks + escapedText(trimmed) + closing + run.text.mid(lead + trimmed.size());
    }

    QString linkHref(const TextRun &run) const
    {
        if (!run.noteLink.isNull())
            return m_options.noteHref ? m_options.noteHref(run.noteLink) : QString();
        return exportedLinkAddress(run.webLink);
    }

    // Runs side by side that lead to the same place are one link.
    void enterLink(QString &out, const TextRun &run)
    {
        const QString href = run.isLink() ? linkHref(run) : QString();
        if (href == m_linkOpen)
            return;
        closeLink(out);
        if (!href.isEmpty())
            out += u'[';
        m_linkOpen = href;
    }

    void closeLink(QString &out)
    {
        if (m_linkOpen.isEmpty())
            return;
        out += QStringLiteral("](") + linkTarget(m_linkOpen) + u')';
        m_linkOpen.clear();
    }

    const NoteBody &m_body;
    const MarkdownOptions &m_options;
    int m_nextPicture;
    MarkdownPage m_page;
    QString m_linkOpen;
    std::vector<int> m_indents; // where the text of the last item of each level starts
};

} // namespace

MarkdownPage bodyToMarkdown(const NoteBody &body, const MarkdownOptions &options, int firstPicture)
{
    return MarkdownWriter(body, options, firstPicture).write();
}

} // namespace corvanta
