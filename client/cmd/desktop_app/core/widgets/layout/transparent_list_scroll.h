#pragma once

// A list that scrolls vertically only, without frame or background of its own, taking the rest
// of a dialog's column (pickers, inboxes):
//
//   const TransparentListScroll list = addTransparentListScroll(column);
//   list.rows->addWidget(row);

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

struct TransparentListScroll {
    QScrollArea* scroll = nullptr;
    QVBoxLayout* rows = nullptr;   // no margins, no spacing
};

TransparentListScroll addTransparentListScroll(QVBoxLayout* column);

} // namespace tolvane
