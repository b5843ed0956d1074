#pragma once

// A one-pixel rule across a column (Qt::Horizontal) or down a row, in a colour of the theme in
// force when it paints, so that it follows a theme change and a move under another window's host.
//
//   column->addWidget(dividerLine());
//   row->addWidget(dividerLine(Qt::Vertical, [](const ThemeData& t) { return t.colorScheme.outline; }));

#include "core/widgets/text/themed_text.h"

#include <Qt>

class QWidget;

namespace tolvane {

// The theme's outline variant unless `color` says otherwise.
QWidget* dividerLine(Qt::Orientation orientation = Qt::Horizontal, ColorFn color = {});

}  // namespace tolvane
