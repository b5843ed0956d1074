#pragma once

// Is the data root set up and does the node agent's full runtime run on it? The two readiness
// providers of the whole UI:
//
//   const AsyncValue<StorageSetupStatus>& status = scope.read(storageSetupStatusProvider).state();
//   scope.invalidate(storageSetupStatusProvider);       // read the status again
//   refreshStorageSetupStatus(scope);                   // the same, without the invalidation
//
// storageSetupReadyProvider (declared with the router, whose redirect waits for it) becomes the
// real one through storageSetupReadyOverride(): true exactly when the status's gatePhase is
// ready, failing when the status read failed. Both follow one StorageSetupStatusHub that lives as
// long as the scope, so invalidating the status provider never disposes the ready provider (nor
// the router that depends on it).

#include "core/router/route_sources.h"
#include "core/state/provider.h"
#include "features/storage_setup/data/services/storage_setup_operations.h"
#include "features/storage_setup/state/storage_setup_status_hub.h"

#include <functional>
#include <memory>

namespace tolvane {

class ProviderContainer;

// StorageSetupGrpcService::instance() by default.
extern const Provider<std::shared_ptr<StorageSetupOperations>> storageSetupOperationsProvider;
extern const NotifierProvider<StorageSetupStatusHub> storageSetupStatusHubProvider;

// The hub's value, followed; a new instance (after an invalidation) makes the hub read again.
class StorageSetupStatusNotifier : public Notifier<AsyncValue<StorageSetupStatus>> {
public:
    explicit StorageSetupStatusNotifier(StorageSetupStatusHub& hub);
};

extern const NotifierProvider<StorageSetupStatusNotifier> storageSetupStatusProvider;

// The ready flag derived from the hub. While a re-read runs it keeps the flag of the previous
// value, so the router is not woken every second while the runtime starts.
class StorageSetupReadyFollower : public StorageSetupReadyNotifier {
public:
    explicit StorageSetupReadyFollower(StorageSetupStatusHub& hub);

private:
    void follow();

    QPointer<StorageSetupStatusHub> hub_;
};

Override storageSetupReadyOverride();

// Reads the status again (the effect of invalidating storageSetupStatusProvider).
void refreshStorageSetupStatus(ProviderContainer& scope);

// The same for controllers and actions built by a provider: reads the status again through the
// hub while it lives.
std::function<void()> storageSetupStatusReloader(Ref& ref);

}  // namespace tolvane
