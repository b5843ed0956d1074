#pragma once

// What a screen reader says of a part beside its name: that it heads a section, that it is the
// chosen one of its kind, that it is a status line which changes while it is read, or whether a
// list it opens is open. The words are texts of the tables, so they are spoken in the language
// in force and follow a switch, as every text a user reads does.
//
//   markAsHeading(title);
//   markSelected(row, row == current);

class QWidget;

namespace tolvane {

void markAsHeading(QWidget* widget);
void markAsLiveStatus(QWidget* widget);
// Marks the widget selected, or takes the mark away.
void markSelected(QWidget* widget, bool selected);
void markExpanded(QWidget* widget, bool expanded);

}  // namespace tolvane
