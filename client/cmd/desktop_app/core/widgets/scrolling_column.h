#pragma once

// A frameless scroll area that takes the rest of a layout, holding a column:
//
//   list_ = addScrollingColumn(outer, 8, {16, 12, 16, 16});
//   list_->addWidget(row);
//
// or, where the page sets its content itself, the bare scroll area the pages share:
//
//   auto* scroll = framelessScrollArea();
//   scroll->setWidget(content);

#include <QMargins>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tolvane {

// A scroll area without a frame whose content follows its size.
QScrollArea* framelessScrollArea(QWidget* parent = nullptr);

// Returns the column inside the scroll area.
QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins = {});

} // namespace tolvane
