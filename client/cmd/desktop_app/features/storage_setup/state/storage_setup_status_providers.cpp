/*
 * Wires the one status hub to its consumers: a notifier that mirrors its value, a follower that
 * reduces it to a ready flag, and helpers that ask it to read again. Both followers start the hub
 * on construction and then listen to its changed signal. They hold no status of their own making,
 * so a new read reaches both through the hub.
 */
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"
#include "features/storage_setup/state/storage_connection_status.h"

namespace tolvane {

namespace {

// Turns a stored exception into a task that fails with it. The co_return is never reached, but it
// makes the function a coroutine, so the exception is kept in the task instead of being thrown at
// the caller.
QCoro::Task<bool> failedWith(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return false;
}

}  // namespace

const Provider<std::shared_ptr<StorageSetupOperations>> storageSetupOperationsProvider{
    "storageSetupOperationsProvider", [](Ref&) {
        // The process-wide instance, shared without ownership.
        return std::shared_ptr<StorageSetupOperations>(&StorageSetupGrpcService::instance(),
                                                       [](StorageSetupOperations*) {});
    }};

const NotifierProvider<StorageSetupStatusHub> storageSetupStatusHubProvider{
    "storageSetupStatusHubProvider",
    [](Ref& ref) {
        return std::make_unique<StorageSetupStatusHub>(ref.read(storageSetupOperationsProvider),
                                                       ref.read(storageConnectionStatusProvider));
    },
    {&storageSetupOperationsProvider, &storageConnectionStatusProvider}};

// Seeded with the hub's current state, because changed reports only what happens later.
StorageSetupStatusNotifier::StorageSetupStatusNotifier(StorageSetupStatusHub& hub)
    : Notifier<AsyncValue<StorageSetupStatus>>(hub.state())
{
    connect(&hub, &NotifierBase::changed, this, [this, &hub] { setState(hub.state()); });
}

const NotifierProvider<StorageSetupStatusNotifier> storageSetupStatusProvider{
    "storageSetupStatusProvider",
    [](Ref& ref) {
        StorageSetupStatusHub& hub = ref.read(storageSetupStatusHubProvider);
        hub.ensureStarted();
        // Invalidating this provider reads the status again; queued, because the disposal runs
        // inside the container's invalidation.
        ref.onDispose([guard = QPointer<StorageSetupStatusHub>(&hub)] {
            if (guard) {
                QMetaObject::invokeMethod(guard.data(), [guard] {
                    // Checked a second time because the hub may be destroyed between the queuing
                    // and the call.
                    if (guard) {
                        guard->refresh();
                    }
                }, Qt::QueuedConnection);
            }
        });
        return std::make_unique<StorageSetupStatusNotifier>(hub);
    },
    {&storageSetupStatusHubProvider}};

StorageSetupReadyFollower::StorageSetupReadyFollower(StorageSetupStatusHub& hub) : hub_(&hub)
{
    connect(&hub, &NotifierBase::changed, this, [this] { follow(); });
    // If the hub is already running, this does nothing and no signal follows, so the explicit
    // follow() picks up the current value.
    hub.ensureStarted();
    follow();
}

// Maps the hub's state to the flag: loading without a value becomes loading, an error becomes a
// failed load, and a value becomes true or false by its gate phase.
void StorageSetupReadyFollower::follow()
{
    if (!hub_) {
        return;
    }
    const AsyncValue<StorageSetupStatus>& status = hub_->state();
    if (status.isLoading()) {
        // Loading is set only if the flag is not already loading without a value. During a refresh
        // the status still has its value, so a flag of false stays false until the answer arrives.
        if (!status.hasValue() && !(state().isLoading() && !state().hasValue())) {
            setState(AsyncValue<bool>::loading());
        }
        return;
    }
    if (status.hasError()) {
        load(failedWith(status.error()));
        return;
    }
    const bool ready = status.value().gatePhase() == StorageSetupGatePhase::ready;
    // Listeners are notified only when the flag changes or leaves a loading or failed state. Two
    // readings in a row that are both not ready set false once.
    if (state().isLoading() || state().hasError() || !state().hasValue() || state().value() != ready) {
        set(ready);
    }
}

Override storageSetupReadyOverride()
{
    return storageSetupReadyProvider.overrideWith([](Ref& ref) -> std::unique_ptr<StorageSetupReadyNotifier> {
        return std::make_unique<StorageSetupReadyFollower>(ref.read(storageSetupStatusHubProvider));
    });
}

void refreshStorageSetupStatus(ProviderContainer& scope)
{
    StorageSetupStatusHub& hub = scope.read(storageSetupStatusHubProvider);
    hub.ensureStarted();
    hub.refresh();
}

std::function<void()> storageSetupStatusReloader(Ref& ref)
{
    // The hub is looked up now, so the returned function needs no Ref later, and it does nothing
    // once the hub is gone.
    QPointer<StorageSetupStatusHub> hub(&ref.read(storageSetupStatusHubProvider));
    return [hub] {
        if (hub) {
            hub->refresh();
        }
    };
}

}  // namespace tolvane
