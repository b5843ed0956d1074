#include "features/auth/state/auth_status_loader.h"

#include "core/state/ref.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

namespace {

std::optional<bool> settledReadiness(const StorageSetupReadyNotifier* storage)
{
    if (!storage || storage->state().isLoading() || storage->state().hasError() || !storage->state().hasValue()) {
        return std::nullopt;
    }
    return storage->state().value();
}

}  // namespace

AuthStatusLoader::AuthStatusLoader(std::shared_ptr<AuthOperations> service, StorageSetupReadyNotifier& storage)
    : service_(std::move(service)), storage_(&storage), lastReady_(settledReadiness(&storage))
{
    reload();
}

void AuthStatusLoader::reload()
{
    load(fetch(service_, storage_));
}

void AuthStatusLoader::storageChanged()
{
    const std::optional<bool> ready = settledReadiness(storage_);
    if (!ready || ready == lastReady_) {
        return;
    }
    // The first settled readiness is what the load started at construction waits for; a second
    // load would ask the node agent twice.
    const bool awaitedByFirstLoad = !lastReady_ && !state().hasError();
    lastReady_ = ready;
    if (!awaitedByFirstLoad) {
        reload();
    }
}

QCoro::Task<AuthStatus> AuthStatusLoader::fetch(std::shared_ptr<AuthOperations> service,
                                                QPointer<StorageSetupReadyNotifier> storage)
{
    const bool ready = co_await awaitAsyncValue<bool>(storage.data());
    if (!ready) {
        co_return AuthStatus{};
    }
    co_return co_await service->getAuthStatus();
}

Override authStatusProviderOverride()
{
    return authStatusProvider.overrideWith([](Ref& ref) -> std::unique_ptr<AuthStatusNotifier> {
        auto loader = std::make_unique<AuthStatusLoader>(ref.read(authServiceProvider),
                                                         ref.read(storageSetupReadyProvider));
        ref.listen(storageSetupReadyProvider, [target = QPointer<AuthStatusLoader>(loader.get())] {
            if (target) {
                target->storageChanged();
            }
        });
        return loader;
    });
}

}  // namespace tolvane
