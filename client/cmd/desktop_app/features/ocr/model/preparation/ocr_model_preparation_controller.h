#pragma once

// The state holder behind every OCR model card: checks whether the node agent's built-in OCR model
// is installed, installs it while following its progress stream, and stops that stream on cancel.
// Refresh and prepare are single-flight (while one runs both do nothing); a generation counter,
// raised by each of them, by cancel and by disposal, lets a superseded run clean up without
// touching the state. A stream that ends without its completed event, or a model still missing
// afterwards, is a failure.
//
//   auto& controller = scope.read(ocrModelPreparationProvider);
//   launchGuarded(controller.prepare());

#include "features/ocr/model/preparation/ocr_model_preparation_state.h"
#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/builtin_model.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class OCRModelPreparationController : public Notifier<OCRModelPreparationState> {
    Q_OBJECT
public:
    static constexpr const char* kModelId = "PaddlePaddle/PP-OCRv6_small";

    explicit OCRModelPreparationController(std::shared_ptr<const BuiltinModelsService> models);

    QCoro::Task<void> refresh();
    QCoro::Task<void> prepare();
    QCoro::Task<void> cancel();
    // The provider's disposal: no state change from here on; the install stream is stopped.
    void dispose();

    bool isBusy() const { return busy_; }

private:
    using Completion = AsyncSlot<bool>;

    bool isCurrent(quint64 generation) const { return !disposed_ && generation == generation_; }
    // The catalogue entry of the model; FormatError "OCR model unavailable" unless exactly one.
    QCoro::Task<BuiltinModel> model() const;
    // Takes the stream and the completion away, cancels the one and then resolves the other.
    QCoro::Task<void> stopStream();

    std::shared_ptr<const BuiltinModelsService> models_;
    StreamSubscriptionPtr subscription_;
    std::shared_ptr<Completion> pending_;
    bool disposed_ = false;
    bool busy_ = false;
    quint64 generation_ = 0;
};

}  // namespace tolvane
