#pragma once

// Small bodies and helpers shared by the editor tests.

#include "ImageBytes.h"
#include "editor/NoteEditor.h"
#include "notebody/NoteBody.h"

#include <QStringList>
#include <QTest>
#include <QTextCursor>

namespace corvanta::testing {

inline TextRun run(int style, const QString &text)
{
    return TextRun{style, text};
}

inline SeparatorLine separator(int width, QColor color = QColor(0, 0, 0))
{
    return SeparatorLine{width, color};
}

inline Paragraph para(int paraStyle, std::vector<BodyItem> items)
{
    return Paragraph{paraStyle, std::move(items)};
}

// A left-aligned item of list `list` holding text of style 0.
inline Paragraph item(int list, const QString &text, bool checked = false)
{
    Paragraph p(paLeft, {run(0, text)});
    p.list = list;
    p.checked = checked;
    return p;
}

// A table's shape: `widths` one per column, 0 (automatic) for those not given.
inline TableFormat tableShape(int rows, int columns, int headerRows = 0, std::vector<int> widths = {})
{
    TableFormat table;
    table.rows = rows;
    table.columns = columns;
    table.headerRows = headerRows;
    widths.resize(size_t(columns), 0);
    table.columnWidths = std::move(widths);
    return table;
}

// A shown editor with an empty note and the keyboard, typed into by keys.
struct TypedEditor {
    NoteEditor editor;
    TypedEditor()
    {
        editor.resize(500, 400);
        editor.show();
        editor.setBody(NoteBody::empty());
        editor.setFocus();
    }
    void type(const QString &text) { QTest::keyClicks(&editor, text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&editor, key, modifiers);
    }
};

inline QByteArray pngBytes(QColor color, int width = 6, int height = 4)
{
    return ::testing::imageBytes(QSize(width, height), color, "PNG");
}

inline Picture pngPicture(QColor color)
{
    return Picture{pngBytes(color), QByteArrayLiteral("png")};
}

// A style unlike the initial ones: another font, strike-out, a background.
inline TextStyle markedStyle()
{
    TextStyle style;
    style.StyleName = QStringLiteral("Marked");
    style.FontName = QStringLiteral("Courier New");
    style.Size = 12;
    style.Style = ffBold | ffStrikeOut;
    style.Color = QColor(200, 10, 10);
    style.BackColor = QColor(255, 255, 0);
    return style;
}

inline NoteBody bodyOf(std::vector<Paragraph> paragraphs, std::vector<TextStyle> extraStyles = {})
{
    NoteBody body;
    for (const TextStyle &style : extraStyles)
        body.styles.append(style);
    body.paragraphs = std::move(paragraphs);
    return body;
}

inline QString describeStyle(const TextStyle &s)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
        .arg(s.StyleName, s.FontName)
        .arg(s.Size)
        .arg(s.Style)
        .arg(s.Color.name(), s.BackColor.isValid() ? s.BackColor.name() : QStringLiteral("none"))
        .arg(s.Charset)
        .arg(s.Jump ? QStringLiteral("jump") : QStringLiteral("text"));
}

// A readable picture of a body, so that a failed comparison shows where.
inline QStringList describe(const NoteBody &body)
{
    QStringList lines;
    for (int i = 0; i < body.styles.count(); ++i)
        lines << QStringLiteral("style %1: %2").arg(i).arg(describeStyle(body.styles.at(i)));
    for (const Paragraph &p : body.paragraphs) {
        QStringList items;
        for (const BodyItem &item : p.items) {
            if (const auto *r = std::get_if<TextRun>(&item))
                items << QStringLiteral("[%1]'%2'").arg(r->style).arg(r->text);
            else if (const auto *s = std::get_if<SeparatorLine>(&item))
                items << QStringLiteral("<line %1 %2>").arg(s->width).arg(s->color.name());
            else if (const auto *pic = std::get_if<Picture>(&item))
                items << QStringLiteral("<picture %1, %2 bytes>")
                             .arg(QString::fromLatin1(pic->format))
                             .arg(pic->data.size());
        }
        lines << QStringLiteral("para %1: %2").arg(p.paraStyle).arg(items.join(u' '));
    }
    return lines;
}

// Selects from `from` to `to`, the caret ending at `to`, as a drag would.
inline void select(NoteEditor &editor, int from, int to)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

inline void placeCaret(NoteEditor &editor, int position)
{
    select(editor, position, position);
}

} // namespace corvanta::testing

Q_DECLARE_METATYPE(corvanta::NoteBody)
Q_DECLARE_METATYPE(corvanta::TextStyle)
