#pragma once

// Widgets along the window's bottom edge that a snack bar must not cover (a tool page's docked
// start button): the bar rises above them.
//
//   keepSnackBarsAbove(dockedBar);                      // the widget marks itself
//   margin.setBottom(snackBarBottomClearing(window, margin.bottom(), barHeight));

class QWidget;

namespace tolvane {

void keepSnackBarsAbove(QWidget* widget);

// The bottom margin, from the bottom edge of `host` (the widget the bar is placed in), that keeps
// a snack bar `barHeight` tall clear of every shown marked widget of the window it would overlap
// at `bottom`; `bottom` when none is in the way.
double snackBarBottomClearing(const QWidget* host, double bottom, double barHeight);

}  // namespace tolvane
