/*
 * Builds one note body and, by hand, the CRLF text its text export must equal. The two functions
 * are a pair: the paragraphs of the first come out in order as the lines of the second, so a
 * change to one needs the same change in the other. Neither keeps state, so each caller gets a
 * fresh value it may alter.
 */
#pragma once

// A note with every kind of content the export writers handle, shared by the
// writers' tests and the command-line tests.

#include "ImageBytes.h"
#include "notebody/NoteBody.h"

#include <QMetaType>

// Lets a NoteBody travel in a QVariant, as the columns of a data-driven test need. The macro
// specialises a Qt template, so it has to stay outside the namespaces.
Q_DECLARE_METATYPE(corvanta::NoteBody)

namespace testing {

// Styles 6 and up are appended; style 2, 4 and 5 are never used.
inline corvanta::NoteBody everyKindOfContent()
{
    using namespace corvanta;
    NoteBody body;
    // Copied from style 0, so fields not set here keep the defaults.
    TextStyle loud = body.styles.at(0);
    loud.FontName = QStringLiteral("Courier New");
    loud.Size = 12;
    loud.Style = ffBold | ffItalic | ffUnderline | ffStrikeOut;
    loud.Color = QColor(200, 0, 0);
    loud.BackColor = QColor(255, 255, 0);
    // Runs refer to styles by index, so a style is appended before the paragraphs that use it are
    // built.
    const int loudIndex = body.styles.append(loud);
    TextStyle odd = body.styles.at(0);
    // The quote, angle brackets and ampersand all have a meaning in HTML, so a writer that forgets
    // to escape a font name breaks its markup.
    odd.FontName = QStringLiteral("Odd \"Font\" <&>");
    odd.Size = 20;
    const int oddIndex = body.styles.append(odd);

    const auto paragraph = [](int paraStyle, std::vector<BodyItem> items) {
        return Paragraph{paraStyle, std::move(items)};
    };
    body.paragraphs = {
        paragraph(paLeft,
                  {TextRun{0, QStringLiteral("Plain start ")}, TextRun{loudIndex, QStringLiteral("loud words")},
                   TextRun{0, QStringLiteral(" {braces} \\ back <tag> & \"q\"")}}),
        paragraph(paCenter, {TextRun{1, QStringLiteral("Centred heading")}}),
        paragraph(paRight, {TextRun{3, QStringLiteral("Right keywords")}}),
        paragraph(paJustify,
                  {TextRun{oddIndex,
                           QStringLiteral("Justified: \u03A9mega \u65E5\u672C \u20AC \u00E9 ") +
                               QString::fromUtf8("\xF0\x9F\x98\x80")}}),
        paragraph(paLeft, {SeparatorLine{1, QColor(0, 0, 0)}}),
        paragraph(paLeft, {SeparatorLine{3, QColor(0, 0, 128)}}),
        paragraph(paLeft, {SeparatorLine{6, QColor(255, 0, 0)}}),
        paragraph(paCenter, {Picture{imageBytes(QSize(4, 3), Qt::red, "PNG"), "png"}}),
        paragraph(
            paLeft,
            {TextRun{0, QStringLiteral("x")}, SeparatorLine{1, QColor(0, 0, 0)}, TextRun{0, QStringLiteral("y")}}),
        paragraph(paLeft, {}),
        paragraph(
            paLeft,
            {Picture{imageBytes(QSize(2, 2), Qt::blue, "BMP"), "bmp"}, TextRun{0, QStringLiteral("after picture")}}),
        // Bytes that are no picture at all are left out.
        paragraph(paLeft, {Picture{"not a picture", "png"}}),
    };
    return body;
}

// The same note as text lines, as the text exports must give them.
inline QString everyKindOfContentAsText()
{
    // Twelve paragraphs give fourteen lines, because the separator between x and y stands on a
    // line of its own. Width 1 becomes 80 hyphens, widths 3 and 6 become 80 equals signs. A
    // paragraph with only a picture, valid or not, still leaves an empty line.
    return QStringLiteral("Plain start loud words {braces} \\ back <tag> & \"q\"\r\n"
                          "Centred heading\r\n"
                          "Right keywords\r\n"
                          "Justified: \u03A9mega \u65E5\u672C \u20AC \u00E9 ") +
        QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\r\n") + QString(80, u'-') + QStringLiteral("\r\n") +
        QString(80, u'=') + QStringLiteral("\r\n") + QString(80, u'=') +
        QStringLiteral("\r\n"
                       "\r\n"
                       "x\r\n") +
        QString(80, u'-') +
        QStringLiteral("\r\ny\r\n"
                       "\r\n"
                       "after picture\r\n"
                       "\r\n");
}

} // namespace testing
