#include "passes/MarkdownWriter.h"

#include "notebody/PicturePng.h"
#include "notebody/PlainText.h"
#include "notebody/TableLayout.h"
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

qsizetype longestBacktickRun(const QString &text)
{
    qsizetype longest = 0, run = 0;
    for (QChar c : text) {
        run = c == u'`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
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
        size_t i = 0;
        while (i < m_body.paragraphs.size()) {
            const Paragraph &paragraph = m_body.paragraphs[i];
            if (m_body.tableOf(paragraph)) {
                startBlock();
                i = writeTable(i);
                continue;
            }
            if (const CodeBlock *code = m_body.codeBlockOf(paragraph)) {
                startBlock();
                i = writeCodeBlock(i, *code);
                continue;
            }
            const ListFormat *list = m_body.listOf(paragraph);
            const QString inline_ = inlineText(paragraph);
            if (list) {
                writeListItem(paragraph.list, *list, numbers[i], paragraph.checked, inline_);
            } else if (paragraph.heading > 0) {
                startBlock();
                writeHeading(paragraph.heading, inline_);
            } else if (!inline_.isEmpty()) {
                startBlock();
                writeParagraph(inline_);
            }
            ++i;
        }
        return std::move(m_page);
    }

private:
    // Blocks other than the items of a list stand apart by a blank line.
    void startBlock()
    {
        if (!m_page.text.isEmpty())
            m_page.text += u'\n';
        m_listsOpen.clear();
    }

    // --- paragraphs, one function per kind ---

    void writeHeading(int level, const QString &text) { m_page.text += QString(level, u'#') + u' ' + text + u'\n'; }

    void writeParagraph(const QString &text) { m_page.text += text + u'\n'; }

    void writeListItem(int listIndex, const ListFormat &list, int number, bool checked, const QString &text)
    {
        const int level = std::clamp(list.level, 1, MaxListLevel);
        const size_t at = size_t(level - 1);
        separateFromBefore(listIndex, at, list.kind != ListKind::Bullet && list.kind != ListKind::Check && number != 1);
        m_indents.resize(size_t(level));
        const int indent = level > 1 ? m_indents[size_t(level - 2)] : 0;
        const QString marker = listMarker(list.kind, number, checked, m_otherMarker[at]);
        // An item nested below this one starts where this one's text does.
        m_indents[at] = indent + int(marker.size() - (list.kind == ListKind::Check ? 4 : 0));
        m_page.text += QString(indent, u' ') + marker + text + u'\n';
    }

    // Items of one list stand on lines one after the other. A list straight
    // after another at its level would run into it: a blank line and the
    // other marker ('*' for '-', ')' for '.') start a list of its own. A
    // list numbered from another number than 1 cannot start right under an
    // item's text either (it would read as more of that text): a blank line
    // comes first.
    void separateFromBefore(int listIndex, size_t at, bool numberedFromOther)
    {
        const bool afterItems = !m_listsOpen.empty();
        if (!afterItems && !m_page.text.isEmpty())
            m_page.text += u'\n';
        m_listsOpen.resize(std::max(m_listsOpen.size(), at + 1), -1);
        m_listsOpen.resize(at + 1);
        m_otherMarker.resize(std::max(m_otherMarker.size(), at + 1), false);
        if (m_listsOpen[at] >= 0 && m_listsOpen[at] != listIndex) {
            m_page.text += u'\n';
            m_otherMarker[at] = !m_otherMarker[at];
        } else if (m_listsOpen[at] < 0) {
            m_otherMarker[at] = false;
            if (afterItems && numberedFromOther)
                m_page.text += u'\n';
        }
        m_listsOpen[at] = listIndex;
    }

    static QString listMarker(ListKind kind, int number, bool checked, bool other)
    {
        const QString bullet = other ? QStringLiteral("* ") : QStringLiteral("- ");
        if (kind == ListKind::Check)
            return bullet + (checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "));
        if (kind == ListKind::Bullet)
            return bullet;
        return QString::number(number) + (other ? QStringLiteral(") ") : QStringLiteral(". "));
    }

    // A code block as a fenced block with its language; the fence is longer
    // than any run of backticks in the code, so none can end it early.
    size_t writeCodeBlock(size_t first, const CodeBlock &code)
    {
        QString text;
        size_t i = first;
        for (; i < m_body.paragraphs.size() && m_body.paragraphs[i].block == m_body.paragraphs[first].block; ++i) {
            if (i > first)
                text += u'\n';
            for (const BodyItem &item : m_body.paragraphs[i].items) {
                if (const auto *run = std::get_if<TextRun>(&item))
                    text += run->text;
            }
        }
        const QString fence(std::max<qsizetype>(3, longestBacktickRun(text) + 1), u'`');
        m_page.text += fence + exportedCodeLanguage(code.language) + u'\n' + text + u'\n' + fence + u'\n';
        return i;
    }

    // A table as a GitHub pipe table. Its first header row is the table's
    // header (a table without one gets an empty header, so that no row of
    // its text turns into one; header rows past the first are rows). A
    // merged cell's text stands in its top left cell, the cells it covers
    // are left empty; a cell's paragraphs are joined by <br>.
    size_t writeTable(size_t first)
    {
        const TableFormat &table = *m_body.tableOf(m_body.paragraphs[first]);
        const TableGrid grid(table);
        const TableParagraphs cells = tableParagraphs(m_body, first, grid);
        const int columns = std::max(table.columns, 1);
        const auto rowLine = [&](int row) {
            QStringList texts;
            for (int column = 0; column < columns; ++column)
                texts << (row < 0 ? QString() : cellText(cells.cells[size_t(row * columns + column)]));
            return QStringLiteral("| ") + texts.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
        };
        const bool hasHeader = table.headerRows > 0;
        m_page.text += rowLine(hasHeader ? 0 : -1);
        QStringList rule;
        for (int column = 0; column < columns; ++column)
            rule << QStringLiteral("---");
        m_page.text += QStringLiteral("| ") + rule.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
        for (int row = hasHeader ? 1 : 0; row < table.rows; ++row)
            m_page.text += rowLine(row);
        return cells.end;
    }

    // A cell's paragraphs on the one line a row of a pipe table has.
    QString cellText(const std::vector<size_t> &paragraphs)
    {
        m_inCell = true;
        QStringList texts;
        for (const size_t i : paragraphs)
            texts << inlineText(m_body.paragraphs[i]).trimmed().replace(u'\n', QStringLiteral("<br>"));
        m_inCell = false;
        return texts.join(QStringLiteral("<br>"));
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
        std::optional<PngPicture> png = pictureAsPng(picture, m_options.pictureEffort);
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
        if (style.has(ffCode)) {
            // A table row ends at any '|' not escaped, inside code too.
            const QString code = m_inCell ? QString(run.text).replace(u'|', QStringLiteral("\\|")) : run.text;
            return code.isEmpty() ? QString() : codeSpan(code);
        }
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
        const QString target = linkTarget(m_linkOpen);
        out += QStringLiteral("](") + (m_inCell ? QString(target).replace(u'|', QStringLiteral("%7C")) : target) + u')';
        m_linkOpen.clear();
    }

    const NoteBody &m_body;
    const MarkdownOptions &m_options;
    int m_nextPicture;
    MarkdownPage m_page;
    QString m_linkOpen;
    std::vector<int> m_indents;      // where the text of the last item of each level starts
    std::vector<int> m_listsOpen;    // per level, the list of the items just written; -1 none
    std::vector<bool> m_otherMarker; // per level, whether its list has the other marker
    bool m_inCell = false;           // writing a table's cell
};

} // namespace

MarkdownPage bodyToMarkdown(const NoteBody &body, const MarkdownOptions &options, int firstPicture)
{
    return MarkdownWriter(body, options, firstPicture).write();
}

} // namespace corvanta
