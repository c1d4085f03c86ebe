/*
 * Turns formatting commands into style conversions that the editor applies. Commands that toggle
 * decide on or off once, from the caret's style, and use that answer for every run. The dialogs
 * start from the present values, and a cancelled one changes nothing.
 */
#include "editor/Formatter.h"

#include "contracts/Prompts.h"
#include "editor/NoteEditor.h"

#include <QPalette>

namespace corvanta {

bool Formatter::editable() const
{
    return !m_editor.isReadOnly();
}

void Formatter::toggle(FontFlag flag)
{
    if (editable())
        apply(StyleConversion::flag(flag, !m_editor.caretStyle().has(flag)));
}

void Formatter::toggleStrikeOut()
{
    if (!editable())
        return;
    const bool on = !m_editor.caretStyle().has(ffStrikeOut);
    // Called with a style's index, it returns the index of the same style with the one flag
    // changed, so runs keep their other differences.
    m_editor.applyStyleConversion([this, on](int style) {
        TextStyle look = m_editor.textStyles().at(style);
        look.set(ffStrikeOut, on);
        return m_editor.findOrAppendTextStyle(look);
    });
}

void Formatter::toggleCode()
{
    if (!editable())
        return;
    const bool on = !m_editor.caretStyle().has(ffCode);
    // A copy, because the conversion may append to the sheet while it runs.
    const TextStyle normal = m_editor.textStyles().at(0);
    m_editor.applyStyleConversion([this, on, &normal](int style) {
        TextStyle look = m_editor.textStyles().at(style);
        look.set(ffCode, on);
        // Off, the text takes the note's own font and background again.
        look.FontName = on ? QStringLiteral("Courier New") : normal.FontName; // not a text
        // Style 0 is what the text falls back to, not the font or background it had before it
        // became code.
        look.BackColor = on ? QColor(240, 240, 240) : normal.BackColor;
        return m_editor.findOrAppendTextStyle(look);
    });
}

void Formatter::apply(const StyleConversion &conversion)
{
    m_editor.applyStyleConversion(conversion);
}

void Formatter::chooseFont(Prompts &prompts)
{
    if (!editable())
        return;
    const TextStyle &caret = m_editor.caretStyle();
    const std::optional<FontValues> chosen =
        prompts.chooseFont(FontValues{caret.FontName, caret.Size, caret.Style, caret.Charset, caret.Color});
    if (chosen)
        apply(StyleConversion::withFont(*chosen));
}

void Formatter::chooseTextColour(Prompts &prompts)
{
    if (!editable())
        return;
    const QColor chosen = prompts.chooseColour(m_editor.caretStyle().Color);
    if (chosen.isValid())
        apply(StyleConversion::withColor(chosen));
}

void Formatter::align(int paraStyle)
{
    m_editor.applyParagraphStyle(paraStyle);
}

void Formatter::chooseBackground(Prompts &prompts)
{
    if (!editable())
        return;
    const QColor chosen = prompts.chooseColour(background());
    // An invalid colour means that none was chosen.
    if (!chosen.isValid())
        return;
    // The colour goes into the editor's palette, where background() reads it back; no style is
    // touched.
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Base, chosen);
    m_editor.setPalette(palette);
}

QColor Formatter::background() const
{
    return m_editor.palette().color(QPalette::Base);
}

} // namespace corvanta
