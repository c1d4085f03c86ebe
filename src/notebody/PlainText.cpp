/*
 * Renders a note body as text. One walk over the paragraphs and their items appends to a single
 * string; a PlainTextBreaks object kept for the whole body decides the line breaks, while a
 * ParagraphText made for each paragraph holds the web link still open in it. List numbers are
 * worked out before the walk. The file exports take the same string with CR LF, end its last line
 * and encode it.
 */
#include "notebody/PlainText.h"

#include "document/Cp1252.h"

#include <QtEndian>

namespace corvanta {

QLatin1StringView separatorText(int width)
{
    // Static, because the returned view points into these arrays and must outlive the call.
    static const QByteArray thin(80, '-');
    static const QByteArray thick(80, '=');
    return QLatin1StringView(width <= 1 ? thin : thick);
}

std::vector<int> listItemNumbers(const NoteBody &body)
{
    std::vector<int> numbers(body.paragraphs.size(), 0);
    // One counter per list, so a list interrupted by other paragraphs or lists goes on where it
    // stopped.
    std::vector<int> next(body.lists.size(), 0);
    for (size_t i = 0; i < body.paragraphs.size(); ++i) {
        const Paragraph &paragraph = body.paragraphs[i];
        if (const ListFormat *list = body.listOf(paragraph)) {
            int &counter = next[size_t(paragraph.list)];
            // Zero means the list has had no item yet: a list that starts at 3 numbers its items
            // 3, 4, 5.
            if (counter == 0)
                counter = list->start;
            numbers[i] = counter++;
        }
    }
    return numbers;
}

namespace {

// 1 "a", 26 "z", 27 "aa", as QTextList counts in letters.
QString letterNumber(int number, char16_t first)
{
    QString letters;
    // There is no digit for zero, hence the two "- 1": 28 gives 27 % 26 = 1, "b", then 27 / 26 =
    // 1, "a", so "ab". A number below 1 gives no letters.
    for (; number > 0; number = (number - 1) / 26)
        letters.prepend(QChar(char16_t(first + (number - 1) % 26)));
    return letters;
}

QString romanNumber(int number, bool upper)
{
    // Zero and negative numbers have no roman form either and come out as decimal.
    if (number < 1 || number > 3999)
        return QString::number(number);
    static constexpr struct {
        int value;
        const char *digits;
    } Digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                  {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString roman;
    // The values fall and include the subtractive pairs, so taking the largest that fits is
    // enough: 1994 goes 1000, 900, 90, 4 and gives "mcmxciv".
    for (const auto &digit : Digits) {
        for (; number >= digit.value; number -= digit.value)
            roman += QLatin1StringView(digit.digits);
    }
    return upper ? roman.toUpper() : roman;
}

} // namespace

QString listItemMarker(const ListFormat &list, int number, bool checked)
{
    switch (list.kind) {
    case ListKind::Bullet:
        return QStringLiteral("\u2022 ");
    case ListKind::Check:
        return checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
    case ListKind::Decimal:
        return QString::number(number) + QStringLiteral(". ");
    case ListKind::LowerLetter:
        return letterNumber(number, u'a') + QStringLiteral(". ");
    case ListKind::UpperLetter:
        return letterNumber(number, u'A') + QStringLiteral(". ");
    case ListKind::LowerRoman:
        return romanNumber(number, false) + QStringLiteral(". ");
    case ListKind::UpperRoman:
        return romanNumber(number, true) + QStringLiteral(". ");
    }
    return QString();
}

namespace {

// One paragraph's text, its line breaks placed by `breaks`; a web link's
// address follows the last of its runs.
class ParagraphText {
public:
    ParagraphText(QString &out, QStringView newline, PlainTextBreaks &breaks)
        : m_out(out),
          m_newline(newline),
          m_breaks(breaks)
    {
    }

    void marker(const QString &text)
    {
        // Each PlainTextBreaks call also records the piece, so it is made exactly once for each
        // piece written.
        if (m_breaks.beforeText())
            m_out += m_newline;
        m_out += text;
    }
    void run(const TextRun &run)
    {
        // Neighbouring runs with the same address, split by a change of style for instance, count
        // as one link and get the address once, after the last. An empty run with another address
        // still ends the link.
        if (run.webLink != m_link)
            endLink();
        if (run.text.isEmpty())
            return;
        if (m_breaks.beforeText())
            m_out += m_newline;
        m_out += run.text;
        if (!run.webLink.isEmpty()) {
            m_link = run.webLink;
            m_linkText += run.text;
        }
    }
    void separator(const SeparatorLine &line)
    {
        endLink();
        if (m_breaks.beforeSeparator())
            m_out += m_newline;
        m_out += separatorText(line.width);
    }
    void attachment(const Attachment &attached)
    {
        endLink();
        if (m_breaks.beforeText())
            m_out += m_newline;
        m_out += attachmentText(attached.name);
    }
    void endLink()
    {
        // Does nothing when no link is open, so it can be called before any piece.
        if (!m_link.isEmpty() && m_linkText != m_link)
            m_out += QStringLiteral(" <") + m_link + u'>';
        m_link.clear();
        m_linkText.clear();
    }

private:
    QString &m_out;
    QStringView m_newline;
    PlainTextBreaks &m_breaks;
    QString m_link;     // the address of the link being written
    QString m_linkText; // its text so far
};

QString bodyText(const NoteBody &body, QStringView newline)
{
    QString out;
    PlainTextBreaks breaks;
    // Without lists the numbering is skipped; numbers[i] is read only where listOf() gives a list.
    const std::vector<int> numbers = body.lists.empty() ? std::vector<int>() : listItemNumbers(body);
    for (size_t i = 0; i < body.paragraphs.size(); ++i) {
        const Paragraph &paragraph = body.paragraphs[i];
        if (breaks.beforeParagraph())
            out += newline;
        ParagraphText text(out, newline, breaks);
        // Level 1 has no indent, level 3 has eight spaces. The marker counts as text, so a
        // separator line right after it goes to the next line.
        if (const ListFormat *list = body.listOf(paragraph))
            text.marker(QString(4 * (list->level - 1), u' ') + listItemMarker(*list, numbers[i], paragraph.checked));
        // An item of any other kind writes nothing but still ends an open link, so link text on
        // both sides of it is not joined.
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                text.run(*run);
            else if (const auto *line = std::get_if<SeparatorLine>(&item))
                text.separator(*line);
            else if (const auto *attached = std::get_if<Attachment>(&item))
                text.attachment(*attached);
            else
                text.endLink();
        }
        // A link that runs to the end of the paragraph gets its address here; the next paragraph
        // starts with a new ParagraphText that knows nothing of it.
        text.endLink();
    }
    return out;
}

} // namespace

QString attachmentText(const QString &name)
{
    // The same in every language, as list markers are: a text version is
    // read by programs too.
    return QStringLiteral("[attached: %1]").arg(name); // not a text
}

QString bodyToPlainText(const NoteBody &body, QStringView newline)
{
    return bodyText(body, newline);
}

QString bodyToTextVersion(const NoteBody &body)
{
    return bodyText(body, u"\r\n");
}

namespace {

QString exportText(const NoteBody &body)
{
    QString text = bodyToPlainText(body, u"\r\n");
    // The walk puts breaks only between paragraphs, so the last one needs its own; a body without
    // paragraphs stays empty.
    if (!body.paragraphs.empty())
        text += u"\r\n";
    return text;
}

} // namespace

QByteArray bodyToText8(const NoteBody &body, bool *lossy)
{
    return encodeCp1252(exportText(body), lossy);
}

QByteArray bodyToUnicodeText(const NoteBody &body)
{
    const QString text = exportText(body);
    // Two bytes for the mark and two for each UTF-16 unit; a character outside the basic plane is
    // two units, so four bytes. Every byte is written below, so none needs clearing first.
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    *out++ = char(0xFF);
    *out++ = char(0xFE);
    // Fixes the byte order to match the mark, whatever the machine's own order is.
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out);
    return bytes;
}

} // namespace corvanta
