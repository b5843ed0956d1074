#pragma once

// The name a screen reader reads for the control of a setting row: the row's visible label, as a
// sighted user reads the label above or beside it. A field's placeholder goes once text is typed,
// a drop-down's choice and a slider's value are its value, and a tooltip is read as the
// description: none of them names the control.
//
//   new OptionCard(title, glyph, sizes);   // the card calls nameControlByLabel(sizes, title)

#include <QString>

class QWidget;

namespace tolvane {

// Names `holder` by `label` when it takes Tab and has no name of its own; otherwise the one
// control inside it that takes Tab and has none. Where several such controls stand in one row,
// the row's owner names each.
void nameControlByLabel(QWidget* holder, const QString& label);

}  // namespace tolvane
