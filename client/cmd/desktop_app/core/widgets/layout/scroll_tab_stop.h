#pragma once

// Which scroll areas the keyboard's Tab stops at. An area that only lays a page out is no stop
// of its own: a control inside is brought into sight as it takes the focus, so an area around
// controls, or one that shows all it holds, would be an unnamed, empty step between two controls
// for a screen reader. An area takes Tab only while its content overflows and holds no control,
// so that the arrow keys can scroll it; the owner of such an area names it (setAccessibleName).
//
//   auto* scroll = new QScrollArea;
//   followContentForTabStop(scroll);   // framelessScrollArea() does it for the areas it makes

class QAbstractScrollArea;

namespace tolvane {

// From now on `area` takes Tab focus only while its content overflows and holds no control that
// takes Tab; it follows changes of its content and size.
void followContentForTabStop(QAbstractScrollArea* area);

}  // namespace tolvane
