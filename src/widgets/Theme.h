#pragma once

namespace corvanta {

// The look of the whole program: the system's own, or Qt's Fusion style in
// light or dark colours. A note's page keeps its own colours in every one.
enum class Theme { System = 0, Light = 1, Dark = 2 };

void applyTheme(Theme theme);

} // namespace corvanta
