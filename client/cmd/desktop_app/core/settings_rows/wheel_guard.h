#pragma once

// Keeps a drop-down from changing its value while the user scrolls the page past it: without the
// keyboard focus its wheel events scroll the enclosing scroll area instead.

class QWidget;

namespace tolvane {

void scrollPastUnlessFocused(QWidget* control);

} // namespace tolvane
