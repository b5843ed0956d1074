#pragma once

// The look these views share with the app's other forms: drop-downs and multi-line fields
// outlined like the themed text fields, and icons of the icon font by glyph name (flag, history,
// edit_note ...), which have no role of their own in AppIcon. Both follow theme changes.
//
//   applyGoalInputLook(criteria);
//   row->addWidget(goalGlyphLabel(QStringLiteral("flag"), 18, onSurfaceVariant()));

#include "core/widgets/themed_text.h"

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace tolvane {

void applyGoalInputLook(QWidget* field);
// Leading icon of a push button in its label's colour, greyed when disabled.
void setGoalButtonGlyph(QPushButton* button, const QString& glyph);
QLabel* goalGlyphLabel(const QString& glyph, double size, ColorFn color, const QString& key = {});
// A dialog's form in a vertical scroll area as tall as the form, at most `heightFactor` of the
// window's height; the dialog's own scrolling would give the form no height of its own.
QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor);
// Fits the scroll area again after its form changed height.
void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor);

} // namespace tolvane
