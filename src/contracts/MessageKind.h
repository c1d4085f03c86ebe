#pragma once

#include <cstdint>

namespace corvanta {

// What a question is about; it picks the caption, the large label and the
// picture. Stored in one byte, so any value can arrive: values past
// mkConfirmation leave the dialog's neutral caption and label alone.
enum TMessKind : std::uint8_t {
    mkWarning = 0,
    mkError = 1,
    mkInformation = 2,
    mkConfirmation = 3,
};

// The answers, numbered like the platform's own modal results so callers can
// compare with the usual values.
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
// The answer a question names itself (its fourth button), past the
// platform's own numbers.
inline constexpr int mrOther = 100;

} // namespace corvanta
