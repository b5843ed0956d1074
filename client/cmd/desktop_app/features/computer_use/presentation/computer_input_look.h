#pragma once

// The design system's look on the panel's drop-down, now and on every theme change.

class QComboBox;

namespace tolvane {

void applyComputerInputLook(QComboBox* field);

} // namespace tolvane
