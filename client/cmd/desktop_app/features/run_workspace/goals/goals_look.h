#pragma once

// The goal dialogs' forms, which scroll on their own: the dialog's scrolling would give a form no
// height of its own. Fields take the app's input look and glyphs (core/widgets/input/input_look.h,
// core/widgets/text/glyph_icon.h).
//
//   QScrollArea* scroll = goalDialogScroll(form, parent, 0.6);
//   fitGoalDialogScroll(scroll, parent, 0.6);   // after the form changed height

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"

#include <QString>

class QPlainTextEdit;
class QScrollArea;
class QWidget;

namespace tolvane {

struct ResponsiveDialogSettings;

// A dialog's form in a vertical scroll area as tall as the form, at most `heightFactor` of the
// window's height; the dialog's own scrolling would give the form no height of its own.
QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor);
// Fits the scroll area again after its form changed height.
void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor);

// Gives a goal dialog's settings its title (also what assistive technology reads) and, as content,
// an empty host: a column without margins that the dialog fills once it is constructed.
QWidget* setGoalDialogFrame(ResponsiveDialogSettings& settings, const QString& title);
// A multi-line field named `key` in the input look, from `minLines` to `maxLines` lines tall.
QPlainTextEdit* goalMultiLineEdit(const QString& key, const QString& text, int minLines, int maxLines);

} // namespace tolvane
