#pragma once

// The state holder behind every OCR model card: the built-in model preparation of the node
// agent's OCR model. Any catalogue kind counts, the file state is not consulted, and an install
// call ended by CANCELLED is a failure like any other.
//
//   auto& controller = scope.read(ocrModelPreparationProvider);
//   launchGuarded(controller.prepare());

#include "features/ocr/state/ocr_model_preparation_state.h"

namespace tolvane {

class OCRModelPreparationController : public BuiltinModelPreparationController {
public:
    static constexpr const char* kModelId = "PaddlePaddle/PP-OCRv6_small";

    explicit OCRModelPreparationController(std::shared_ptr<const BuiltinModelsService> models);
};

}  // namespace tolvane
