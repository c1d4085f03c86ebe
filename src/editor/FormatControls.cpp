/*
 * Carries the caret's style to the controls and reads a usable font size back from the size box.
 * The show methods and the size correction change the controls under a guard that keeps updating()
 * true, so that whoever handles the controls' signals can tell these changes from the user's.
 */
#include "editor/FormatControls.h"

#include "notebody/StyleConversion.h"
#include "widgets/ColorPickerButton.h"

#include <QAction>
#include <QSpinBox>

namespace corvanta {
namespace {

// Raises the flag for its own lifetime and then restores the value it found. Guards can therefore
// nest: the one in setSizeBox() ends inside showTextStyle() without lowering the flag early.
class Updating {
public:
    explicit Updating(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Updating() { m_flag = m_before; }
    Updating(const Updating &) = delete;
    Updating &operator=(const Updating &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

} // namespace

void FormatControls::showTextStyle(const TextStyle &style)
{
    Updating guard(m_updating);
    const FontFlag flags[] = {ffBold, ffItalic, ffUnderline};
    for (size_t i = 0; i < 3; ++i) {
        // A control the window does not provide is null and is skipped.
        if (m_controls.flagItems[i])
            m_controls.flagItems[i]->setChecked(style.has(flags[i]));
        if (m_controls.flagButtons[i])
            m_controls.flagButtons[i]->setChecked(style.has(flags[i]));
    }
    if (m_controls.colour)
        m_controls.colour->setColour(style.Color);
    setSizeBox(style.Size);
}

void FormatControls::showParaStyle(int paraStyle)
{
    if (paraStyle < 0 || paraStyle >= int(m_controls.alignButtons.size()))
        return;
    Updating guard(m_updating);
    for (int i = 0; i < int(m_controls.alignButtons.size()); ++i) {
        if (m_controls.alignButtons[size_t(i)])
            m_controls.alignButtons[size_t(i)]->setChecked(i == paraStyle);
    }
}

std::optional<int> FormatControls::sizeToApply(bool typingFinished)
{
    if (!m_controls.sizeBox)
        return std::nullopt;
    const int typed = m_controls.sizeBox->value();
    if (typed > MaxFontSize) {
        setSizeBox(MaxFontSize);
        return MaxFontSize;
    }
    if (typed < MinFontSize) {
        // The box is left alone here, since changing it would disturb a number still being typed.
        if (!typingFinished)
            return std::nullopt;
        setSizeBox(MinFontSize);
        return MinFontSize;
    }
    return typed;
}

void FormatControls::setSizeBox(int size)
{
    if (!m_controls.sizeBox)
        return;
    Updating guard(m_updating);
    m_controls.sizeBox->setValue(size);
}

} // namespace corvanta
