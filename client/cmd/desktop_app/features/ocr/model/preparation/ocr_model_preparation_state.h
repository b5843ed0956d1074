#pragma once

// Where the preparation of the built-in OCR model stands: the phase and, while preparing, the
// downloaded fraction (none for a bar without a value).

#include <optional>

namespace tolvane {

enum class OCRModelPreparationPhase { checking, missing, preparing, cancelling, ready, failed, cancelled };

struct OCRModelPreparationState {
    OCRModelPreparationPhase phase = OCRModelPreparationPhase::checking;
    std::optional<double> progress;

    friend bool operator==(const OCRModelPreparationState&, const OCRModelPreparationState&) = default;
};

}  // namespace tolvane
