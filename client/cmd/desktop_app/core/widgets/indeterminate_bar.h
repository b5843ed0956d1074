#pragma once

// A thin progress bar that runs without a known end and shows no text: the loading strip of a
// panel that waits for a list or an answer.

class QProgressBar;

namespace tolvane {

QProgressBar* indeterminateBar(int height = 4);

} // namespace tolvane
