#pragma once

#include "notebody/TextStyleSheet.h"

#include <array>
#include <optional>

class QAction;
class QSpinBox;

namespace corvanta {

class ColorPickerButton;

// The formatting controls of the window, which show the caret's style: the
// check marks of the popup items, the toolbar buttons, the colour drop-down,
// the size box and the alignment buttons.
struct FormatControlSet {
    std::array<QAction *, 3> flagItems{};   // bold, italic, underline popup items
    std::array<QAction *, 3> flagButtons{}; // the same three toolbar buttons
    QSpinBox *sizeBox = nullptr;
    ColorPickerButton *colour = nullptr;
    std::array<QAction *, 4> alignButtons{}; // left, centred, right, justified
};

// Sets the controls from the caret's styles. While it does, updating() is
// true, so the size box and the colour drop-down, which report their changes,
// do not apply them back as formatting.
class FormatControls {
public:
    explicit FormatControls(const FormatControlSet &controls) : m_controls(controls) {}

    bool updating() const { return m_updating; }
    void showTextStyle(const TextStyle &style);
    // An index other than 0 to 3 leaves the buttons as they are.
    void showParaStyle(int paraStyle);

    // The size the size box asks for, brought into range. Above the range it
    // is corrected at once, since no further digit can bring it back; below
    // it only once the typing is finished, so that "12" can be typed through
    // "1". Nothing while the box's value cannot be applied yet.
    std::optional<int> sizeToApply(bool typingFinished);

private:
    void setSizeBox(int size);

    FormatControlSet m_controls;
    bool m_updating = false;
};

} // namespace corvanta
