#pragma once

// The goal dialogs' forms, which scroll on their own: the dialog's scrolling would give a form no
// height of its own. Fields take the app's input look and glyphs (core/widgets/input_look.h,
// core/widgets/glyph_icon.h).
//
//   QScrollArea* scroll = goalDialogScroll(form, parent, 0.6);
//   fitGoalDialogScroll(scroll, parent, 0.6);   // after the form changed height

#include "core/widgets/glyph_icon.h"
#include "core/widgets/input_look.h"

#include <QString>

class QScrollArea;
class QWidget;

namespace tolvane {

// A dialog's form in a vertical scroll area as tall as the form, at most `heightFactor` of the
// window's height; the dialog's own scrolling would give the form no height of its own.
QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor);
// Fits the scroll area again after its form changed height.
void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor);

} // namespace tolvane
