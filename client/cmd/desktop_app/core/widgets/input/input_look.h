#pragma once

// Gives a drop-down or a multi-line field the outlined look of the themed text fields (fill,
// radius, padding, outline), now and on every theme change; the theme's sheet styles only those.

class QWidget;

namespace tolvane {

void applyInputLook(QWidget* field);

} // namespace tolvane
