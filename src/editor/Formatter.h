#pragma once

#include "notebody/StyleConversion.h"

#include <QColor>

namespace corvanta {

class NoteEditor;
class Prompts;

// The formatting commands on the note editor: each asks for what it needs
// (through the prompts, so tests can answer) and applies one style
// conversion to the caret and the selection, or a paragraph style. Every
// command does nothing while the editor is read-only.
class Formatter {
public:
    explicit Formatter(NoteEditor &editor) : m_editor(editor) {}

    // Bold, italic or underline on when the caret's style lacks it, else off;
    // a selection that mixes both therefore follows the caret's style.
    void toggle(FontFlag flag);
    void apply(const StyleConversion &conversion);
    // Strike-through, and inline code (a monospace font on a light
    // background), on or off as toggle() does.
    void toggleStrikeOut();
    void toggleCode();
    // The font dialog opened on the caret's style; its answer for every run.
    void chooseFont(Prompts &prompts);
    // The colour dialog opened on the caret's text colour.
    void chooseTextColour(Prompts &prompts);
    // Paragraph style 0 left, 1 centred, 2 right, 3 justified.
    void align(int paraStyle);
    // The colour behind every note shown from now on. It is not part of any
    // note and is not stored; the document does not change.
    void chooseBackground(Prompts &prompts);
    QColor background() const;

private:
    bool editable() const;

    NoteEditor &m_editor;
};

} // namespace corvanta
