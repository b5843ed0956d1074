/*
 * Sends the provider and model calls to the node agent, one coroutine per remote method. Each
 * builds its path with method(), moves its request into a shared call helper and passes the
 * caller's timeout on. The methods differ in the helper they pick: most use callChecked, the two
 * catalog calls use callErrorFirst with a snapshot test, and the two provider saves use
 * callUnchecked and leave the reply to their caller.
 */
#include "features/llm/data/provider_model_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Builds a gRPC path of the form /package.Service/Method, so "ListPresets" gives
// /brivanta.facade.llm.ProviderModelService/ListPresets. The name must match the remote method's
// spelling exactly; a wrong one compiles and fails only when called.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ProviderModelService/") + name;
}

} // namespace

ProviderModelGrpcService& ProviderModelGrpcService::instance()
{
    // Constructed on the first call, not at program start, and the language guards that
    // construction against concurrent first callers. The connector is fetched at the same moment.
    static ProviderModelGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the call suspends. The reply has not been through callChecked, so a caller must read it
// before treating the save as done.
QCoro::Task<llm::AddProviderResponse> ProviderModelGrpcService::addProvider(
    llm::AddProviderRequest request, Timeout timeout) const
{
    // Read by its caller with readProviderSave.
    co_return co_await callUnchecked<llm::AddProviderRequest, llm::AddProviderResponse>(
        method("AddProvider"), std::move(request), timeout);
}

QCoro::Task<llm::GetAllDefaultModelsResponse> ProviderModelGrpcService::getAllDefaultModels(
    llm::GetAllDefaultModelsRequest request, Timeout timeout) const
{
    // Nothing ties the path string to the two template types, so all three must be changed
    // together. The path is a temporary that lives until the awaited expression ends, which is one
    // reason to keep call and await in a single statement.
    co_return co_await callChecked<llm::GetAllDefaultModelsRequest, llm::GetAllDefaultModelsResponse>(
        method("GetAllDefaultModels"), std::move(request), timeout);
}

QCoro::Task<llm::ListKeyGroupsResponse> ProviderModelGrpcService::listKeyGroups(
    llm::ListKeyGroupsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListKeyGroupsRequest, llm::ListKeyGroupsResponse>(
        method("ListKeyGroups"), std::move(request), timeout);
}

QCoro::Task<llm::ListPresetsResponse> ProviderModelGrpcService::listPresets(
    llm::ListPresetsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListPresetsRequest, llm::ListPresetsResponse>(
        method("ListPresets"), std::move(request), timeout);
}

QCoro::Task<llm::ListProviderModelCatalogResponse> ProviderModelGrpcService::listProviderModelCatalog(
    llm::ListProviderModelCatalogRequest request, Timeout timeout) const
{
    // The pointer to has_snapshot lets the generic helper ask this reply type whether it carries a
    // snapshot.
    co_return co_await callErrorFirst<llm::ListProviderModelCatalogRequest, llm::ListProviderModelCatalogResponse>(
        method("ListProviderModelCatalog"), std::move(request), &llm::ListProviderModelCatalogResponse::has_snapshot, timeout);
}

QCoro::Task<llm::ListProvidersResponse> ProviderModelGrpcService::listProviders(
    llm::ListProvidersRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListProvidersRequest, llm::ListProvidersResponse>(
        method("ListProviders"), std::move(request), timeout);
}

QCoro::Task<llm::ListRuntimeModelsResponse> ProviderModelGrpcService::listRuntimeModels(
    llm::ListRuntimeModelsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListRuntimeModelsRequest, llm::ListRuntimeModelsResponse>(
        method("ListRuntimeModels"), std::move(request), timeout);
}

QCoro::Task<llm::ListUnifiedModelsResponse> ProviderModelGrpcService::listUnifiedModels(
    llm::ListUnifiedModelsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListUnifiedModelsRequest, llm::ListUnifiedModelsResponse>(
        method("ListUnifiedModels"), std::move(request), timeout);
}

QCoro::Task<llm::RefreshProviderModelCatalogResponse> ProviderModelGrpcService::refreshProviderModelCatalog(
    llm::RefreshProviderModelCatalogRequest request, Timeout timeout) const
{
    // Uses the same snapshot test as listProviderModelCatalog, but through this reply's own
    // has_snapshot, since the two replies are separate types.
    co_return co_await callErrorFirst<llm::RefreshProviderModelCatalogRequest, llm::RefreshProviderModelCatalogResponse>(
        method("RefreshProviderModelCatalog"), std::move(request), &llm::RefreshProviderModelCatalogResponse::has_snapshot, timeout);
}

QCoro::Task<llm::RemoveProviderResponse> ProviderModelGrpcService::removeProvider(
    llm::RemoveProviderRequest request, Timeout timeout) const
{
    // Removal changes the provider list too, yet it takes the checked helper, unlike addProvider
    // and updateProvider.
    co_return co_await callChecked<llm::RemoveProviderRequest, llm::RemoveProviderResponse>(
        method("RemoveProvider"), std::move(request), timeout);
}

QCoro::Task<llm::SetDefaultModelResponse> ProviderModelGrpcService::setDefaultModel(
    llm::SetDefaultModelRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::SetDefaultModelRequest, llm::SetDefaultModelResponse>(
        method("SetDefaultModel"), std::move(request), timeout);
}

QCoro::Task<llm::TestProviderResponse> ProviderModelGrpcService::testProvider(
    llm::TestProviderRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::TestProviderRequest, llm::TestProviderResponse>(
        method("TestProvider"), std::move(request), timeout);
}

// Must stay on the same helper as addProvider, because callers read both replies with
// readProviderSave.
QCoro::Task<llm::UpdateProviderResponse> ProviderModelGrpcService::updateProvider(
    llm::UpdateProviderRequest request, Timeout timeout) const
{
    // Read by its caller with readProviderSave.
    co_return co_await callUnchecked<llm::UpdateProviderRequest, llm::UpdateProviderResponse>(
        method("UpdateProvider"), std::move(request), timeout);
}

} // namespace tolvane
