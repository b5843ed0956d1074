#pragma once

// What the built-in model cards share: the progress bar while a check, a download or a cancel
// runs (with a value only while downloading with a known size), the prepare button hidden once
// ready and disabled while running, and the cancel button only while downloading.

#include "features/preparation/state/builtin_model_preparation_controller.h"

class QProgressBar;
class QPushButton;

namespace tolvane {

bool isPreparationRunning(BuiltinModelPreparationPhase phase);

void syncPreparationControls(const BuiltinModelPreparationState& state, QProgressBar* progress, QPushButton* prepare,
    QPushButton* cancel);

} // namespace tolvane
