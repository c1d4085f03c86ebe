#pragma once

#include <QSize>
#include <QWidget>

#include <optional>
#include <vector>

namespace corvanta {

// The dialogs of tables behind the prompts seam.

// A new table's size: width columns by height rows.
std::optional<QSize> runTableSizeDialog(QWidget *parent);

// A table's column widths in pixels, 0 for an automatic column.
std::optional<std::vector<int>> runColumnWidthsDialog(const std::vector<int> &widths, QWidget *parent);

} // namespace corvanta
