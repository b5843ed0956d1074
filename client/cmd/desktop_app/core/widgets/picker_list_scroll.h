#pragma once

// The list of a picker dialog: it scrolls vertically only, without frame or background of its
// own, and takes the rest of the dialog's column.
//
//   QVBoxLayout* rows = addPickerListScroll(column);
//   rows->addWidget(row);

class QVBoxLayout;

namespace tolvane {

// Returns the list's column (no margins, no spacing).
QVBoxLayout* addPickerListScroll(QVBoxLayout* column);

} // namespace tolvane
