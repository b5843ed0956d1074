#pragma once

// The built-in model service of the vision model and its preparation holder. The holder lives
// while at least one card keeps it (VisionModelPreparationKeepAlive) and is disposed when the
// last card goes, which stops a running install stream.
//
//   VisionModelPreparationKeepAlive keep(scope);
//   auto& controller = scope.read(visionModelPreparationProvider);

#include "features/preparation/state/vision/vision_model_preparation_controller.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

class ProviderContainer;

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
    {&visionModelServiceProvider}};

inline const Provider<std::shared_ptr<int>> visionModelPreparationWatchersProvider{
    "visionModelPreparationWatchersProvider", [](Ref&) { return std::make_shared<int>(0); }};

// One per card; the last one to go disposes the holder.
class VisionModelPreparationKeepAlive {
public:
    explicit VisionModelPreparationKeepAlive(ProviderContainer& scope);
    ~VisionModelPreparationKeepAlive();
    VisionModelPreparationKeepAlive(const VisionModelPreparationKeepAlive&) = delete;
    VisionModelPreparationKeepAlive& operator=(const VisionModelPreparationKeepAlive&) = delete;

private:
    ProviderContainer& scope_;
    std::shared_ptr<int> count_;
};

} // namespace tolvane
