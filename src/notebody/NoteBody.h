#pragma once

#include "notebody/TextStyleSheet.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <variant>
#include <vector>

namespace corvanta {

// A run of text in one text style. It never holds a paragraph break.
struct TextRun {
    int style = 0;
    QString text;
    bool operator==(const TextRun &) const = default;
};

// A horizontal rule across the note; width 1 is thin, 3 medium, 6 thick.
struct SeparatorLine {
    int width = 1;
    QColor color = QColor(0, 0, 0);
    bool operator==(const SeparatorLine &) const = default;
};

// A picture, kept as the image file's bytes as chosen, with their type
// ("jpg", "bmp", "ico", "png", ...).
struct Picture {
    QByteArray data;
    QByteArray format;
    bool operator==(const Picture &) const = default;
};

using BodyItem = std::variant<TextRun, SeparatorLine, Picture>;

struct Paragraph {
    int paraStyle = paLeft; // index into paragraphStyles()
    std::vector<BodyItem> items;
    bool operator==(const Paragraph &) const = default;

    // Adds text at the end: to the last run when it has the same style,
    // else as a run of its own (even when empty).
    void appendRun(int style, QStringView text);
};

// A note's formatted content: its own text style table and its paragraphs.
struct NoteBody {
    TextStyleSheet styles = TextStyleSheet::initial();
    std::vector<Paragraph> paragraphs;

    // An empty note: the initial styles and one empty paragraph.
    static NoteBody empty();
    // Text as paragraphs of style 0, one per line.
    static NoteBody fromPlainText(const QString &text);

    bool operator==(const NoteBody &) const = default;
};

} // namespace corvanta
