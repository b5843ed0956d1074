#pragma once

// The state holder behind a built-in model's card: a check lists the node agent's catalogue;
// prepare installs the model while following its progress stream and checks it again afterwards;
// cancel stops the stream. Check and prepare share one busy flag (while one runs both do
// nothing); a generation counter, raised by each of them, by cancel and by disposal, keeps a
// superseded run from touching the state. A stream event for another model or after the completed
// one, a stream that ends without its completed event, or a model still missing afterwards end in
// `failed`. The models differ only by what their rules below say.
//
//   class OCRModelPreparationController : public BuiltinModelPreparationController { ... };

// The service first: moc fails on the slot's coroutine header when it is the first include.
#include "features/preparation/domain/builtin_models_service.h"
#include "features/preparation/domain/async_slot.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

enum class BuiltinModelPreparationPhase { checking, missing, preparing, cancelling, ready, failed, cancelled };

struct BuiltinModelPreparationState {
    BuiltinModelPreparationPhase phase = BuiltinModelPreparationPhase::checking;
    std::optional<double> progress;
    // Only for a model whose rules keep its record.
    std::optional<BuiltinModel> model;

    friend bool operator==(const BuiltinModelPreparationState&, const BuiltinModelPreparationState&) = default;
};

struct BuiltinModelPreparationRules {
    QString modelId;
    // The name in the failure texts: "<name> model unavailable", "Invalid <name> preparation event",
    // "Invalid <name> preparation terminal", "<name> files not ready".
    QString name;
    QString logTag;
    QString checkFailedLog;
    QString prepareFailedLog;
    // Only the catalogue entry of this kind counts.
    std::optional<BuiltinModelKind> kind;
    // The state carries the catalogue entry after a check or a preparation.
    bool keepsModel = false;
    // The entry's installed flag must agree with its file state, else "Inconsistent visual file state".
    bool checksFileState = false;
    // An install call ended with CANCELLED ends in `cancelled` rather than `failed`.
    bool cancelledCallCancels = false;
};

class BuiltinModelPreparationController : public Notifier<BuiltinModelPreparationState> {
public:
    BuiltinModelPreparationController(std::shared_ptr<const BuiltinModelsService> models, BuiltinModelPreparationRules rules);

    QCoro::Task<void> refresh();
    QCoro::Task<void> prepare();
    QCoro::Task<void> cancel();
    // The provider's disposal: no state change from here on; the install stream is stopped.
    void dispose();

    bool isBusy() const { return busy_; }

private:
    using Completion = AsyncSlot<bool>;
    using Phase = BuiltinModelPreparationPhase;

    bool isCurrent(quint64 generation) const { return !disposed_ && generation == generation_; }
    // The shared start of a check and a preparation: takes the busy flag, raises the generation and
    // shows `checking`. None (and nothing changed) while another run holds the flag or after disposal.
    std::optional<quint64> beginRun();
    std::optional<BuiltinModel> kept(const BuiltinModel& entry) const;
    // The one catalogue entry of the model; FormatError otherwise.
    QCoro::Task<BuiltinModel> model() const;
    // Takes the stream and the completion away, cancels the one and then resolves the other.
    QCoro::Task<void> stopStream();

    std::shared_ptr<const BuiltinModelsService> models_;
    BuiltinModelPreparationRules rules_;
    StreamSubscriptionPtr subscription_;
    std::shared_ptr<Completion> pending_;
    bool disposed_ = false;
    bool busy_ = false;
    quint64 generation_ = 0;
};

} // namespace tolvane
