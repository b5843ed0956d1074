#pragma once

// Whether the built-in image-text model behind the visual index is present, and its preparation:
// a check lists the catalogue; prepare installs the model while following its progress stream
// and checks the files afterwards; cancel stops the stream. Check and prepare share one busy flag
// (while one runs both do nothing); a generation counter, raised by each of them, by cancel and
// by disposal, keeps a superseded run from touching the state. A stream event for another model
// or after the completed one, a stream that ends without its completed event, or files still
// missing afterwards end in `failed`; a call ended with CANCELLED ends in `cancelled`.
//
//   auto& controller = scope.read(visionModelPreparationProvider);
//   launchGuarded(controller.prepare());

#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

enum class VisionModelPreparationPhase { checking, missing, preparing, cancelling, ready, failed, cancelled };

struct VisionModelPreparationState {
    VisionModelPreparationPhase phase = VisionModelPreparationPhase::checking;
    std::optional<double> progress;
    std::optional<BuiltinModel> model;

    friend bool operator==(const VisionModelPreparationState&, const VisionModelPreparationState&) = default;
};

// "VisionModelPreparationPhase.checking" and so on.
QString visionModelPreparationPhaseName(VisionModelPreparationPhase phase);

class VisionModelPreparationController : public Notifier<VisionModelPreparationState> {
public:
    static constexpr const char* kModelId = "sentence-transformers/clip-ViT-B-32-multilingual-v1";

    explicit VisionModelPreparationController(std::shared_ptr<const BuiltinModelsService> models);

    QCoro::Task<void> refresh();
    QCoro::Task<void> prepare();
    QCoro::Task<void> cancel();
    // The provider's disposal: no state change from here on; the install stream is stopped.
    void dispose();

    bool isBusy() const { return busy_; }

private:
    using Completion = AsyncSlot<bool>;

    bool isCurrent(quint64 generation) const { return !disposed_ && generation == generation_; }
    // The one catalogue entry of the model and kind; FormatError "Vision model unavailable"
    // otherwise, "Inconsistent visual file state" when its installed flag and file state disagree.
    QCoro::Task<BuiltinModel> model() const;
    QCoro::Task<void> stopStream();

    std::shared_ptr<const BuiltinModelsService> models_;
    StreamSubscriptionPtr subscription_;
    std::shared_ptr<Completion> pending_;
    bool disposed_ = false;
    bool busy_ = false;
    quint64 generation_ = 0;
};

} // namespace tolvane
