#pragma once

// Whether the built-in image-text model behind the visual index is present, and its preparation:
// the built-in model preparation of that model. Only the catalogue entry of the image-text kind
// counts, its installed flag must agree with its file state ("Inconsistent visual file state"),
// the state carries the entry, and an install call ended by CANCELLED ends in `cancelled`.
//
//   auto& controller = scope.read(visionModelPreparationProvider);
//   launchGuarded(controller.prepare());

#include "features/preparation/state/builtin_model_preparation_controller.h"

namespace tolvane {

using VisionModelPreparationPhase = BuiltinModelPreparationPhase;
using VisionModelPreparationState = BuiltinModelPreparationState;

// "VisionModelPreparationPhase.checking" and so on.
QString visionModelPreparationPhaseName(VisionModelPreparationPhase phase);

class VisionModelPreparationController : public BuiltinModelPreparationController {
public:
    static constexpr const char* kModelId = "sentence-transformers/clip-ViT-B-32-multilingual-v1";

    explicit VisionModelPreparationController(std::shared_ptr<const BuiltinModelsService> models);
};

} // namespace tolvane
