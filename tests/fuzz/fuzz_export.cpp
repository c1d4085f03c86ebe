// libFuzzer target for the export writers.
//
// Any bytes are decoded as a note body, as a note of a hostile file would
// be, and written as every export format. Nothing from the note may end the
// element it stands in: an HTML page holds no script and no style element
// but the style sheet's own, and every font name reads back, as CSS text,
// as the name itself. The RTF document's groups are balanced. The text files
// hold the note's plain text: the Unicode one exactly (a lone surrogate
// too), the 8-bit one wherever Windows-1252 has the characters.

#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/HtmlWriter.h"
#include "passes/RtfReader.h"
#include "passes/RtfWriter.h"

#include "HtmlChecks.h"

#include <QByteArrayView>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz_export: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// The names a font-family in the page may read back as: CSS has no U+0000.
QSet<QString> fontNames(const NoteBody &body)
{
    QSet<QString> names;
    for (int i = 0; i < body.styles.count(); ++i)
        names.insert(QString(body.styles.at(i).FontName).remove(QChar(0)));
    return names;
}

// Links lead only to http, https, mailto and file addresses.
void checkLinks(const QString &html)
{
    const QLatin1StringView href("<a href=\"");
    for (qsizetype at = html.indexOf(href); at >= 0; at = html.indexOf(href, at + 1)) {
        const QStringView address = QStringView(html).sliced(at + href.size());
        bool opened = false;
        for (const char *scheme : {"http:", "https:", "mailto:", "file:"})
            opened = opened || address.startsWith(QLatin1StringView(scheme), Qt::CaseInsensitive);
        if (!opened)
            mismatch("a link to an address of another scheme:", address.left(40).toString());
    }
}

void checkListsClose(const QString &html)
{
    for (const char *element : {"ul", "ol", "li"}) {
        const QString name = QString::fromLatin1(element);
        const qsizetype opened = html.count(u'<' + name + u'>') + html.count(u'<' + name + u' ');
        if (opened != html.count(QStringLiteral("</") + name + u'>'))
            mismatch("a list element left open or closed twice:", name);
    }
}

void checkHtml(const NoteBody &body, bool styleSheet)
{
    HtmlOptions options;
    options.styleSheet = styleSheet;
    const QString html = QString::fromUtf8(bodyToHtml(body, options).html);
    if (const QString planted = testing::plantedMarkup(html, styleSheet); !planted.isEmpty())
        mismatch("the note planted markup in the page:", planted);
    checkLinks(html);
    checkListsClose(html);
    const QSet<QString> names = fontNames(body);
    const QLatin1StringView property("font-family:");
    for (qsizetype at = html.indexOf(property); at >= 0; at = html.indexOf(property, at + 1)) {
        // A style attribute's text is read as HTML first; the style sheet's is not.
        const qsizetype start = at + property.size();
        const QString attribute =
            styleSheet ? QString() : testing::htmlAttributeText(html.mid(start, html.indexOf(u'"', start) - start));
        const QStringView css = styleSheet ? QStringView(html).sliced(start) : QStringView(attribute);
        qsizetype length = 0;
        const std::optional<QString> name = testing::cssStringValue(css, &length);
        // The name is followed by its generic family, a bare keyword.
        static const QRegularExpression generic(QStringLiteral("^, (sans-serif|serif|monospace);"));
        if (!name || !names.contains(*name) || !generic.match(css.sliced(length)).hasMatch())
            mismatch("a font name does not read back as itself:", css.left(200).toString());
    }
}

void checkRtf(const NoteBody &body)
{
    const QByteArray rtf = bodyToRtf(body);
    if (!rtf.startsWith("{\\rtf1"))
        mismatch("an RTF document that does not start as one");
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\')
            ++i; // an escaped brace or backslash, or a control word's first letter
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            mismatch("an RTF group closed that was never opened");
    }
    if (depth != 0)
        mismatch("an RTF group left open");
    if (rtf.count("{\\field") != rtf.count("{\\field{\\*\\fldinst{HYPERLINK \""))
        mismatch("an RTF field that is not a hyperlink");
    // Read back as a paste reads it, the text is the note's, a separator
    // line still on a line of its own; control characters have no place in
    // a document and are not written. The reader knows what a note of the
    // first version holds; lists and links it reads as their text alone.
    if (bodyVersion(body) >= bodyformat::Version2)
        return;
    NoteBody written = body;
    for (Paragraph &paragraph : written.paragraphs)
        for (BodyItem &item : paragraph.items)
            if (auto *run = std::get_if<TextRun>(&item))
                run->text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    const QString expected = bodyToPlainText(written);
    const QString read = bodyToPlainText(rtfToBody(rtf, body.styles.at(0)));
    if (read != expected)
        mismatch("the RTF reads back as other text than the note's:", read.left(200) + u'|' + expected.left(200));
}

void checkText(const NoteBody &body)
{
    QString expected = bodyToPlainText(body, u"\r\n");
    if (!body.paragraphs.empty())
        expected += u"\r\n";
    // Code unit by code unit: a note may hold a lone surrogate, kept as it is.
    QByteArray unicode("\xFF\xFE", 2);
    for (QChar c : expected)
        unicode.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    if (bodyToUnicodeText(body) != unicode)
        mismatch("the Unicode text file holds other text than the note, or no byte-order mark");
    bool lossy = false;
    const QByteArray text8 = bodyToText8(body, &lossy);
    if (!lossy && QString::fromLatin1(text8).size() != expected.size())
        mismatch("the 8-bit text file has another length than the note's text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A picture whose header claims a huge size (a few bytes can claim a
    // gigabyte) is refused by Qt's reader past this limit, not allocated:
    // the writers' own memory is what is watched (-malloc_limit_mb).
    static const bool limited = (QImageReader::setAllocationLimit(32), true);
    (void)limited;
    const DecodedBody decoded = decodeBody(QByteArrayView(data, qsizetype(size)));
    checkHtml(decoded.body, false);
    checkHtml(decoded.body, true);
    checkRtf(decoded.body);
    checkText(decoded.body);
    // The bytes as the RTF of another program: read to their end, whatever they hold.
    const QByteArray foreign = "{\\rtf1 " + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)rtfToBody(foreign, TextStyleSheet::initial().at(0));
    return 0;
}
