#pragma once

// The built-in OCR model's service and preparation holder. The holder lives while at least one
// card watches it and is disposed on the turn after the last card goes, which stops a running
// install stream; the next card starts from `checking` again.
//
//   Subscription watching = scope.listen(ocrModelPreparationProvider, card, [card] { card->sync(); });
//   auto& controller = scope.read(ocrModelPreparationProvider);

#include "features/ocr/state/ocr_model_preparation_controller.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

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
    {&ocrModelServiceProvider}, ProviderLife::whileWatched};

}  // namespace tolvane
