/*
 * Runs update checks and installations as a sequence of published states. A timer starts
 * automaticCheck(), which asks the service whether it is ready, runs check() and arms the timer
 * again. Both check() and install() turn callers away while the state is busy, which keeps them
 * from overlapping. The coroutines take a weak pointer to the controller and a share of the
 * service before they first wait, and test the pointer before touching the controller again,
 * because it may be destroyed meanwhile.
 */
#include "core/client_update/client_update_controller.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/client_update/settle.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace tolvane {

namespace {

// This is a plain function, not a coroutine: onProgress is copied into the service's by-value
// parameter during the call, so the reference need not outlive it.
QCoro::Task<void> installation(ClientUpdateOperations& service, ClientComponent component,
                               const UpdateProgressCallback& onProgress)
{
    switch (component) {
    case ClientComponent::updater:
        return service.applyUpdater(onProgress);
    case ClientComponent::nodeAgent:
        return service.applyNodeAgent(onProgress);
    case ClientComponent::velaro:
        break;
    }
    return service.applyVelaroAndExit(onProgress);
}

}  // namespace

// The base class is initialised before m_service, so isEnabled() is read before the pointer is
// moved away.
ClientUpdateController::ClientUpdateController(std::shared_ptr<ClientUpdateOperations> service)
    : Notifier<ClientUpdateState>(ClientUpdateState{.enabled = service->isEnabled()}), m_service(std::move(service))
{
    // With updates disabled no timer is ever armed. Otherwise the first check goes through the
    // timer with delay 0 instead of running inside the constructor.
    if (state().enabled) {
        armAutomaticCheck(0);
    }
}

ClientUpdateController::~ClientUpdateController() = default;

void ClientUpdateController::armAutomaticCheck(qint64 delayMs)
{
    m_automaticCheck = clock().singleShot(delayMs, this, [this] { launchGuarded(automaticCheck()); });
}

QCoro::Task<void> ClientUpdateController::automaticCheck()
{
    const QPointer<ClientUpdateController> self(this);
    const std::shared_ptr<ClientUpdateOperations> service = m_service;
    if (state().busy()) {
        // Skip this cycle rather than wait behind a running check or installation.
        armAutomaticCheck(kCheckIntervalMs);
        co_return;
    }
    auto readiness = settle(service->isReady());
    const Settled<bool> ready = co_await std::move(readiness);
    if (!self) {
        co_return;
    }
    // Readiness has three outcomes: true runs a check and waits 3 hours, false tries again after
    // 30 seconds, and an error (no value) skips the check but still waits the 3 hours.
    if (ready.value && !*ready.value) {
        armAutomaticCheck(kUpdaterMissingRetryMs);
        co_return;
    }
    if (ready.value) {
        // A failed check is in the state already; the schedule goes on regardless.
        auto checking = settle(check());
        co_await std::move(checking);
    }
    if (self) {
        armAutomaticCheck(kCheckIntervalMs);
    }
}

QCoro::Task<void> ClientUpdateController::check()
{
    if (!state().enabled || state().busy()) {
        co_return;
    }
    const QPointer<ClientUpdateController> self(this);
    const std::shared_ptr<ClientUpdateOperations> service = m_service;
    const ClientUpdateState before = state();
    // No co_await lies between the busy test and this call, so two callers cannot both get past
    // the test. Members left out take their defaults, which drops the progress and failure of an
    // earlier run.
    setState({.enabled = before.enabled,
              .phase = ClientUpdatePhase::checking,
              .checks = before.checks,
              .lastCheckedAt = before.lastCheckedAt});
    auto checking = settle(service->checkAll());
    const Settled<QList<ComponentUpdateCheckPtr>> checks = co_await std::move(checking);
    if (!self) {
        co_return;
    }
    // A failed check keeps the earlier offers and check time, so those offers can still be
    // installed.
    if (!checks.value) {
        setState({.enabled = before.enabled,
                  .phase = ClientUpdatePhase::failed,
                  .checks = before.checks,
                  .lastCheckedAt = before.lastCheckedAt});
        co_return;
    }
    // Null entries are dropped here, which lets the sort below dereference its arguments.
    QList<ComponentUpdateCheckPtr> kept;
    std::copy_if(checks.value->begin(), checks.value->end(), std::back_inserter(kept),
                 [](const ComponentUpdateCheckPtr& check) { return check && check->available; });
    // The service may answer in another order: velaro (2), nodeAgent (1) becomes nodeAgent,
    // velaro.
    std::stable_sort(kept.begin(), kept.end(), [](const ComponentUpdateCheckPtr& a, const ComponentUpdateCheckPtr& b) {
        return position(a->component) < position(b->component);
    });
    const ClientUpdatePhase phase = kept.isEmpty() ? ClientUpdatePhase::idle : ClientUpdatePhase::available;
    setState({.enabled = before.enabled,
              .phase = phase,
              .checks = kept,
              .lastCheckedAt = clock().nowUtc().toLocalTime()});
}

void ClientUpdateController::report(const ClientUpdateState& before, ClientComponent component,
                                    const UpdateProgress& progress)
{
    setState({.enabled = before.enabled,
              .phase = ClientUpdatePhase::applying,
              .checks = before.checks,
              .component = component,
              .progress = progress,
              .lastCheckedAt = before.lastCheckedAt});
}

QCoro::Task<bool> ClientUpdateController::install(ComponentUpdateCheckPtr offered)
{
    // An offer that a later check has removed from the list is refused.
    if (state().busy() || !state().enabled || !offered || !state().checks.contains(offered)) {
        co_return false;
    }
    const QPointer<ClientUpdateController> self(this);
    const std::shared_ptr<ClientUpdateOperations> service = m_service;
    const ClientUpdateState before = state();
    const ClientComponent component = offered->component;
    // Holds the controller weakly and the snapshot by value, so progress that arrives after the
    // controller's end is ignored.
    const UpdateProgressCallback onProgress = [self, before, component](const UpdateProgress& progress) {
        if (self) {
            self->report(before, component, progress);
        }
    };
    // Publishes the applying phase before the first wait, which shuts out a second installation.
    onProgress(UpdateProgress{UpdateStage::checking, 0, 0});

    auto installing = settle(installation(*service, component, onProgress));
    const std::exception_ptr failure = (co_await std::move(installing)).error;
    if (!self) {
        co_return false;
    }
    if (failure) {
        // An exception_ptr can only be inspected by rethrowing it. Errors other than
        // NodeUpdateFailure leave this empty, and the phase alone tells of the failure.
        std::optional<NodeUpdateFailure> nodeFailure;
        try {
            std::rethrow_exception(failure);
        } catch (const NodeUpdateFailure& classified) {
            nodeFailure = classified;
        } catch (...) {
        }
        setState({.enabled = before.enabled,
                  .phase = ClientUpdatePhase::failed,
                  .checks = before.checks,
                  .component = component,
                  .lastCheckedAt = before.lastCheckedAt,
                  .failure = nodeFailure});
        co_return false;
    }
    // With nodeAgent and velaro on offer, installing nodeAgent leaves one entry and the phase
    // available; installing the last one gives idle.
    QList<ComponentUpdateCheckPtr> remaining = before.checks;
    remaining.removeAll(offered);
    setState({.enabled = before.enabled,
              .phase = remaining.isEmpty() ? ClientUpdatePhase::idle : ClientUpdatePhase::available,
              .checks = remaining,
              .lastCheckedAt = before.lastCheckedAt});
    // This must follow the setState above, since check() returns at once while the state is busy.
    // Its failure does not change the result: the installation itself succeeded.
    if (component == ClientComponent::updater) {
        // The new updater may see releases the old one could not.
        auto checking = settle(check());
        co_await std::move(checking);
    }
    co_return true;
}

}  // namespace tolvane
