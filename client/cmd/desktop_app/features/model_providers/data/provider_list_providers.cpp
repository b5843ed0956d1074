#include "features/model_providers/data/provider_list_providers.h"

#include "features/model_providers/data/provider_grpc_service.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

QCoro::Task<QList<ProviderDetail>> listUsableProviders(std::shared_ptr<ProviderGateway> gateway, bool signedIn,
    ProviderCapability capability)
{
    if (!signedIn)
        co_return {};
    const QList<ProviderDetail> providers = co_await gateway->listProviders(capability);
    QList<ProviderDetail> usable;
    for (const ProviderDetail& provider : providers) {
        if (provider.isUsable())
            usable.append(provider);
    }
    co_return usable;
}

QCoro::Task<QList<ProviderDetail>> listAllProviders(std::shared_ptr<ProviderGateway> gateway, bool signedIn)
{
    if (!signedIn)
        co_return {};
    co_return co_await gateway->listProviders();
}

QCoro::Task<QList<UnifiedModelEntry>> listUnifiedModels(std::shared_ptr<ProviderGateway> gateway, bool signedIn,
    common::WorkerType workerType)
{
    if (!signedIn)
        co_return {};
    co_return co_await gateway->listUnifiedModels(workerType);
}

std::unique_ptr<ProviderListNotifier> usableProviders(Ref& ref, ProviderCapability capability)
{
    const bool signedIn = ref.watch(isLoggedInProvider);
    return std::make_unique<ProviderListNotifier>(
        listUsableProviders(ref.watch(providerGatewayProvider), signedIn, capability));
}

std::unique_ptr<UnifiedModelListNotifier> unifiedModels(Ref& ref, common::WorkerType workerType)
{
    const bool signedIn = ref.watch(isLoggedInProvider);
    return std::make_unique<UnifiedModelListNotifier>(
        listUnifiedModels(ref.watch(providerGatewayProvider), signedIn, workerType));
}

} // namespace

const Provider<std::shared_ptr<ProviderGateway>> providerGatewayProvider{
    "providerGatewayProvider", [](Ref&) -> std::shared_ptr<ProviderGateway> {
        // The service lives for the process; the holder only lends it.
        return std::shared_ptr<ProviderGateway>(&ProviderGrpcService::instance(), [](ProviderGateway*) {});
    }};

const NotifierProvider<ProviderListNotifier> llmProviderListProvider{
    "llmProviderListProvider", [](Ref& ref) { return usableProviders(ref, ProviderCapability::llm); },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProvider<ProviderListNotifier> vlmProviderListProvider{
    "vlmProviderListProvider", [](Ref& ref) { return usableProviders(ref, ProviderCapability::vlm); },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProvider<ProviderListNotifier> embeddingProviderListProvider{
    "embeddingProviderListProvider", [](Ref& ref) { return usableProviders(ref, ProviderCapability::textEmbedding); },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProviderFamily<ProviderListNotifier, ProviderCapability> aiProvidersByCapabilityProvider{
    "aiProvidersByCapabilityProvider",
    [](Ref& ref, const ProviderCapability& capability) { return usableProviders(ref, capability); },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProvider<ProviderListNotifier> aiProviderListProvider{
    "aiProviderListProvider",
    [](Ref& ref) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        return std::make_unique<ProviderListNotifier>(listAllProviders(ref.watch(providerGatewayProvider), signedIn));
    },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProviderFamily<UnifiedModelListNotifier, common::WorkerType> unifiedModelListProvider{
    "unifiedModelListProvider",
    [](Ref& ref, const common::WorkerType& workerType) { return unifiedModels(ref, workerType); },
    {&isLoggedInProvider, &providerGatewayProvider}};

const NotifierProvider<UnifiedModelListNotifier> allUnifiedModelsProvider{
    "allUnifiedModelsProvider", [](Ref& ref) { return unifiedModels(ref, common::WORKER_TYPE_UNSPECIFIED); },
    {&isLoggedInProvider, &providerGatewayProvider}};

} // namespace tolvane
