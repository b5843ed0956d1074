#pragma once

// Where the preparation of the built-in OCR model stands: the phase and, while preparing, the
// downloaded fraction (none for a bar without a value). The OCR model keeps no catalogue record.

#include "features/preparation/state/builtin_model_preparation_controller.h"

namespace tolvane {

using OCRModelPreparationPhase = BuiltinModelPreparationPhase;
using OCRModelPreparationState = BuiltinModelPreparationState;

}  // namespace tolvane
