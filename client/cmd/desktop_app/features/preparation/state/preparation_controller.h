#pragma once

// Turns a selection into prepared local resources for one owner: asks for a plan, shows it, and
// on request installs every resource the plan does not report ready, one at a time in plan order,
// re-reading the plan after each to confirm it is ready and still the same plan. Nothing is
// retried. Every piece of work carries the generation it started in; an answer that arrives
// after a newer operation, a cancel, a scope change or disposal changes nothing.

#include "core/state/notifier.h"
#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/preparation_service.h"
#include "features/preparation/domain/preparation_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class PreparationController : public Notifier<PreparationState> {
    Q_OBJECT
public:
    using ScopeReader = std::function<std::optional<CapabilityRoutingScope>()>;

    // `currentScope` reads the routing scope in force now; it matters only for knowledge owners,
    // whose work counts only while it equals the owner's scope (and who start revoked otherwise).
    PreparationController(PreparationOwner owner, std::shared_ptr<PreparationService> service, ScopeReader currentScope);
    ~PreparationController() override;

    const PreparationOwner& owner() const { return owner_; }

    void select(const fm::PreparationSelection& selection);
    void invalidateSelection();
    void prepare();
    void cancel();

    // Nobody observes the controller any more: stop everything; no later answer is applied.
    void dispose();

    struct Guard;

private:
    static bool current(const std::shared_ptr<Guard>& guard, int generation);
    int advance();
    void stop();
    void setPhase(PreparationPhase phase, std::optional<PreparationPlanSnapshot> snapshot,
        std::optional<PreparationProgress> progress = std::nullopt, std::optional<QString> failedResourceId = std::nullopt);

    QCoro::Task<void> runSelect(int generation, PreparationRequest request);
    QCoro::Task<void> runPrepare(int generation, PreparationPlanSnapshot initial, PreparationRequest request,
        std::shared_ptr<PreparationCancellation> token);
    QCoro::Task<PreparationPlanSnapshot> readPlan(PreparationRequest request);
    QCoro::Task<void> install(fm::PreparationResource resource, std::shared_ptr<PreparationCancellation> token,
        int generation);

    PreparationOwner owner_;
    std::shared_ptr<PreparationService> service_;
    std::shared_ptr<Guard> guard_;
    std::optional<PreparationRequest> request_;
    std::shared_ptr<PreparationCancellation> cancellation_;
    std::shared_ptr<std::function<void()>> planCancel_;
    std::shared_ptr<StreamSubscription> installSubscription_;
    std::shared_ptr<AsyncSlot<bool>> installDone_;
};

} // namespace tolvane
