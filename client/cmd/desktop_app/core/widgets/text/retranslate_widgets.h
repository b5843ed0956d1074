#pragma once

// Sets every text of the shown interface again after a language switch:
//
//   setEffectiveTranslationTable(next);
//   retranslateWidgets(QApplication::allWidgets());
//
// Views build most of their texts once, through tr(). A text that tr() handed out is looked up
// again by its key (and placeholder values) in the table now in force; other texts (names, user
// input, outside data) are left alone. Covered: every writable text property of a widget (text,
// title, tool tip, placeholder, accessible name and description, window title, and the "text"
// properties of the design system's own widgets), the items of combo boxes, list and tree
// widgets, tab bars, and the actions of menus and buttons. Editable text stays as typed. Views
// that compose texts themselves redo them on the LanguageChange event Qt sends with the switch.

#include <QWidgetList>

namespace tolvane {

// Returns how many texts changed.
int retranslateWidgets(const QWidgetList& widgets);

}  // namespace tolvane
