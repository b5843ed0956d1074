#pragma once

// The design system's look on the panel's drop-down and progress bar, now and on every theme change.

class QComboBox;
class QProgressBar;

namespace tolvane {

void applyComputerInputLook(QComboBox* field);
void applyProgressLook(QProgressBar* bar);

} // namespace tolvane
