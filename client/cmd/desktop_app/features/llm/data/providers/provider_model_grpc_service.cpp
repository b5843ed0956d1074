/*
 * Sends provider and model calls to the node agent over gRPC, as coroutines that differ in how
 * they treat the reply. Plain calls come from the macro table and share one checked path. The two
 * catalogue calls also run the snapshot rules before handing anything back. Adding and updating a
 * provider return the reply unchecked for the caller to read, and wipe the key from their own
 * request when they end.
 */
#include "features/llm/data/providers/provider_model_grpc_service.h"

#include "features/llm/data/mcp/mcp_secret_wipe.h"
#include "features/llm/data/providers/model_catalog_snapshot.h"
#include "features/llm/data/skills/skill_secrets.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // Builds the full gRPC path, so the name must match the service's method exactly, including
    // its capital first letter.
    return std::string("/brivanta.facade.llm.ProviderModelService/") + name;
}

} // namespace

ProviderModelGrpcService& ProviderModelGrpcService::instance()
{
    // Created on the first call and then shared; C++ guarantees that this happens once even when
    // threads race.
    static ProviderModelGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::AddProviderResponse> ProviderModelGrpcService::addProvider(
    llm::AddProviderRequest request, Timeout timeout) const
{
    // Read by its caller with readProviderSave.
    WipeOnExit wipe([&request] { wipeSecret(*request.mutable_api_key()); });
    // The request is passed without a move, so the key stays in this coroutine's parameter, where
    // the wipe reaches it. Awaiting here keeps the guard alive until the reply arrives, and it
    // runs on an exception too.
    auto call = callUnchecked<llm::AddProviderRequest, llm::AddProviderResponse>(
        method("AddProvider"), request, timeout);
    co_return co_await call;
}

#define TOLVANE_DEFINE_PROVIDER_MODEL_CALL(...) TOLVANE_LLM_DEFINE_CALL(ProviderModelGrpcService, method, __VA_ARGS__)
// Expands each row of the table into a method definition; the header expands the same table into
// the declarations, so a new plain call needs only a new row.
TOLVANE_PROVIDER_MODEL_CALLS(TOLVANE_DEFINE_PROVIDER_MODEL_CALL)
#undef TOLVANE_DEFINE_PROVIDER_MODEL_CALL

QCoro::Task<llm::ListProviderModelCatalogResponse> ProviderModelGrpcService::listProviderModelCatalog(
    llm::ListProviderModelCatalogRequest request, Timeout timeout) const
{
    // Read by `success` first, unlike the refresh.
    auto call = callChecked<llm::ListProviderModelCatalogRequest, llm::ListProviderModelCatalogResponse>(
        method("ListProviderModelCatalog"), std::move(request), timeout.value_or(kCatalogTimeout));
    auto response = co_await call;
    // Must precede the check: reading an absent snapshot gives an empty default message, which
    // would pass as a catalogue without models.
    if (!response.has_snapshot())
        throw LlmReplyError("model catalogue reply lacks its snapshot");
    ModelCatalogSnapshot::check(response.snapshot());
    co_return response;
}

QCoro::Task<llm::RefreshProviderModelCatalogResponse> ProviderModelGrpcService::refreshProviderModelCatalog(
    llm::RefreshProviderModelCatalogRequest request, Timeout timeout) const
{
    // A failed fetch comes back as a snapshot with its outcome, whatever `success` says.
    auto call = callErrorFirst<llm::RefreshProviderModelCatalogRequest, llm::RefreshProviderModelCatalogResponse>(
        method("RefreshProviderModelCatalog"), std::move(request), &llm::RefreshProviderModelCatalogResponse::has_snapshot, timeout.value_or(kCatalogRefreshTimeout));
    auto response = co_await call;
    // Needs no presence test of its own, because has_snapshot was handed to the call above. The
    // rules apply here even when the fetch failed.
    ModelCatalogSnapshot::check(response.snapshot());
    co_return response;
}

QCoro::Task<llm::UpdateProviderResponse> ProviderModelGrpcService::updateProvider(
    llm::UpdateProviderRequest request, Timeout timeout) const
{
    // Read by its caller with readProviderSave.
    WipeOnExit wipe([&request] {
        // The presence test comes first because mutable_api_key would create the field in a
        // request that carries no key. Wiping precedes clearing, as clearing alone need not
        // overwrite the bytes.
        if (request.has_api_key()) {
            wipeSecret(*request.mutable_api_key());
            request.clear_api_key();
        }
    });
    auto call = callUnchecked<llm::UpdateProviderRequest, llm::UpdateProviderResponse>(
        method("UpdateProvider"), request, timeout);
    co_return co_await call;
}

} // namespace tolvane
