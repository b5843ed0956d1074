#include "features/storage_setup/state/profile_storage_providers.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"
#include "features/storage_setup/state/storage_setup_notifier.h"

namespace tolvane {

namespace {

// Loading while readiness is unknown (the provider is rebuilt once it is known), the failure of
// the status read, else whether storage is ready.
enum class Readiness { unknown, failed, notReady, ready };

Readiness readiness(const AsyncValue<bool>& ready)
{
    if (ready.hasError()) {
        return Readiness::failed;
    }
    if (!ready.hasValue()) {
        return Readiness::unknown;
    }
    return ready.value() ? Readiness::ready : Readiness::notReady;
}

template <typename T>
QCoro::Task<T> valueTask(T value)
{
    co_return value;
}

template <typename T>
QCoro::Task<T> failedTask(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return T{};
}

// Holds the service while its call runs.
template <typename T>
QCoro::Task<T> keepAlive(std::shared_ptr<ProfileStorageGrpcService> service, QCoro::Task<T> task)
{
    T value = co_await task;
    service.reset();
    co_return value;
}

// What both providers share: the call only while signed in with storage ready.
template <typename Notifier, typename T, typename Call>
std::unique_ptr<Notifier> follow(Ref& ref, T whenUnavailable, Call call)
{
    // Read again after every successful initialisation of a data root.
    ref.watch(storageRootInitializationsProvider);
    const bool signedIn = ref.watch(isLoggedInProvider);
    auto notifier = std::make_unique<Notifier>();
    if (!signedIn) {
        notifier->load(valueTask(std::move(whenUnavailable)));
        return notifier;
    }
    const AsyncValue<bool>& ready = ref.watch(storageSetupReadyProvider);
    switch (readiness(ready)) {
    case Readiness::unknown:
        break;  // stays loading; rebuilt when the readiness arrives
    case Readiness::failed:
        notifier->load(failedTask<T>(ready.error()));
        break;
    case Readiness::notReady:
        notifier->load(valueTask(std::move(whenUnavailable)));
        break;
    case Readiness::ready:
        notifier->load(call(ref.read(profileStorageServiceProvider)));
        break;
    }
    return notifier;
}

}  // namespace

const Provider<std::shared_ptr<ProfileStorageGrpcService>> profileStorageServiceProvider{
    "profileStorageServiceProvider", [](Ref&) {
        return std::make_shared<ProfileStorageGrpcService>(StorageSetupGrpcService::instance());
    }};

const NotifierProvider<ProfileStorageUsageNotifier> profileStorageUsageProvider{
    "profileStorageUsageProvider",
    [](Ref& ref) {
        return follow<ProfileStorageUsageNotifier>(
            ref, ProfileStorageUsage::empty(),
            [](const std::shared_ptr<ProfileStorageGrpcService>& service) {
                return keepAlive(service, service->getProfileStorageUsage());
            });
    },
    {&isLoggedInProvider, &storageSetupReadyProvider, &profileStorageServiceProvider,
     &storageRootInitializationsProvider}};

const NotifierProvider<ProfileStorageConfigNotifier> profileStorageConfigProvider{
    "profileStorageConfigProvider",
    [](Ref& ref) {
        return follow<ProfileStorageConfigNotifier>(
            ref, std::optional<ProfileStorageConfig>(),
            [](const std::shared_ptr<ProfileStorageGrpcService>& service) {
                return keepAlive(service, service->getProfileStorageConfig());
            });
    },
    {&isLoggedInProvider, &storageSetupReadyProvider, &profileStorageServiceProvider,
     &storageRootInitializationsProvider}};

}  // namespace tolvane
