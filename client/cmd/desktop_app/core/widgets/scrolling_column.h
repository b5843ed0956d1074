#pragma once

// A frameless scroll area that takes the rest of a layout, holding a column:
//
//   list_ = addScrollingColumn(outer, 8, {16, 12, 16, 16});
//   list_->addWidget(row);

#include <QMargins>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

// Returns the column inside the scroll area.
QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins = {});

} // namespace tolvane
