#pragma once

// The built-in model service of the vision model and its preparation holder. The holder lives
// while at least one card watches it and is disposed on the turn after the last card goes, which
// stops a running install stream.
//
//   Subscription watching = scope.listen(visionModelPreparationProvider, card, [card] { card->sync(); });
//   auto& controller = scope.read(visionModelPreparationProvider);

#include "features/preparation/state/vision/vision_model_preparation_controller.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

std::shared_ptr<const BuiltinModelsService> createVisionModelService();

inline const Provider<std::shared_ptr<const BuiltinModelsService>> visionModelServiceProvider{
    "visionModelServiceProvider", [](Ref&) { return createVisionModelService(); }};

inline const NotifierProvider<VisionModelPreparationController> visionModelPreparationProvider{
    "visionModelPreparationProvider",
    [](Ref& ref) {
        auto controller = std::make_unique<VisionModelPreparationController>(ref.read(visionModelServiceProvider));
        VisionModelPreparationController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        return controller;
    },
    {&visionModelServiceProvider}, ProviderLife::whileWatched};

} // namespace tolvane
