#pragma once

// A thin progress bar that runs without a known end and shows no text: the loading strip of a
// panel that waits for a list or an answer. Its chunk moves only while the bar can be seen.

// Included, not declared: callers hand the bar to layouts as a QWidget.
#include <QProgressBar>

namespace tolvane {

QProgressBar* indeterminateBar(int height = 4);

} // namespace tolvane
