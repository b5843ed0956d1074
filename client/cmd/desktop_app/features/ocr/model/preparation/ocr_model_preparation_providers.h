#pragma once

// The built-in OCR model's service and preparation holder. The holder lives while at least one
// card keeps it (OCRModelPreparationKeepAlive) and is disposed when the last card goes, which
// stops a running install stream; the next card starts from `checking` again.
//
//   OCRModelPreparationKeepAlive keep(scope);
//   auto& controller = scope.read(ocrModelPreparationProvider);

#include "features/ocr/model/preparation/ocr_model_preparation_controller.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

class ProviderContainer;

std::shared_ptr<const BuiltinModelsService> createOcrModelService();

inline const Provider<std::shared_ptr<const BuiltinModelsService>> ocrModelServiceProvider{
    "ocrModelServiceProvider", [](Ref&) { return createOcrModelService(); }};

inline const NotifierProvider<OCRModelPreparationController> ocrModelPreparationProvider{
    "ocrModelPreparationProvider",
    [](Ref& ref) {
        auto controller = std::make_unique<OCRModelPreparationController>(ref.read(ocrModelServiceProvider));
        OCRModelPreparationController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        return controller;
    },
    {&ocrModelServiceProvider}};

// One per card; the last one to go disposes the holder.
class OCRModelPreparationKeepAlive {
public:
    explicit OCRModelPreparationKeepAlive(ProviderContainer& scope);
    ~OCRModelPreparationKeepAlive();
    OCRModelPreparationKeepAlive(const OCRModelPreparationKeepAlive&) = delete;
    OCRModelPreparationKeepAlive& operator=(const OCRModelPreparationKeepAlive&) = delete;

private:
    ProviderContainer& scope_;
    std::shared_ptr<int> count_;
};

inline const Provider<std::shared_ptr<int>> ocrModelPreparationWatchersProvider{
    "ocrModelPreparationWatchersProvider", [](Ref&) { return std::make_shared<int>(0); }};

}  // namespace tolvane
