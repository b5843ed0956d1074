/*
 * Sends the feature requests that need more than a plain reply check, and generates the plain ones
 * from the TOLVANE_FEATURE_CALLS table. A method first sets up its wipe guard or checks its
 * request, then creates the call, awaits it and, where needed, tests the reply. Requests with
 * secrets stay in the coroutine frame, passed on without std::move, until a WipeOnExit guard
 * clears them; requests without secrets are moved into the call.
 */
#include "features/llm/data/features/feature_grpc_service.h"

#include "features/llm/data/mcp/mcp_secret_wipe.h"
#include "features/llm/data/mcp/mcp_server_requests.h"
#include "features/llm/data/mcp/mcp_server_update.h"
#include "features/llm/data/skills/skill_secrets.h"
#include "features/llm/data/features/web_search_reranker_settings.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string featureMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.FeatureService/") + name;
}

template <class Request>
void wipeApiKey(Request& request)
{
    // Calling mutable_api_key() on an unset field would mark it as present, so absence is tested
    // first. The wipe has to come before clear_api_key(), after which the old bytes can no longer
    // be reached through the message.
    if (request.has_api_key()) {
        wipeSecret(*request.mutable_api_key());
        request.clear_api_key();
    }
}

} // namespace

FeatureGrpcService& FeatureGrpcService::instance()
{
    static FeatureGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Variadic because the rows differ in length: a Checked row has six values, a Requiring row a
// seventh naming the has_ accessor to test. The header declares from the same table, so a new row
// there needs no edit here.
#define TOLVANE_DEFINE_FEATURE_CALL(...) TOLVANE_LLM_DEFINE_CALL(FeatureGrpcService, featureMethod, __VA_ARGS__)
TOLVANE_FEATURE_CALLS(TOLVANE_DEFINE_FEATURE_CALL)
#undef TOLVANE_DEFINE_FEATURE_CALL

QCoro::Task<llm::AddMCPServerResponse> FeatureGrpcService::addMCPServer(
    llm::AddMCPServerRequest request, Timeout timeout) const
{
    // Declared before the call, so it is destroyed after it, whether the coroutine returns, throws
    // or is destroyed while suspended. The captured reference stays valid because the parameter
    // outlives the locals.
    WipeOnExit wipe([&request] {
        wipeSecret(*request.mutable_api_key());
        wipeMcpKeyValues(*request.mutable_env());
        wipeMcpKeyValues(*request.mutable_headers());
    });
    auto call = callRequiring<llm::AddMCPServerRequest, llm::AddMCPServerResponse>(
        featureMethod("AddMCPServer"), request, &llm::AddMCPServerResponse::has_server,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::UpdateMCPServerResponse> FeatureGrpcService::updateMCPServer(
    llm::UpdateMCPServerRequest request, Timeout timeout) const
{
    WipeOnExit wipe([&request] {
        wipeApiKey(request);
        wipeMcpKeyValues(*request.mutable_env());
        wipeMcpKeyValues(*request.mutable_headers());
    });
    auto call = callRequiring<llm::UpdateMCPServerRequest, llm::UpdateMCPServerResponse>(
        featureMethod("UpdateMCPServer"), request, &llm::UpdateMCPServerResponse::has_server,
        timeout);
    // The check below needs the request as it was sent, which holds because the guard wipes only
    // when this coroutine ends.
    auto response = co_await call;
    // A reply that still shows what the user removed or switched must not read as saved.
    if (!McpServerUpdate::isApplied(request, response.server()))
        throw LlmReplyError("MCP server update was not applied");
    co_return response;
}

QCoro::Task<llm::RemoveMCPServerResponse> FeatureGrpcService::removeMCPServer(
    llm::RemoveMCPServerRequest request, Timeout timeout) const
{
    McpServerRequests::checkRemoval(request);
    auto call = callChecked<llm::RemoveMCPServerRequest, llm::RemoveMCPServerResponse>(
        featureMethod("RemoveMCPServer"), std::move(request), timeout);
    co_return co_await call;
}

QCoro::Task<llm::InstallMCPServerResponse> FeatureGrpcService::installMCPServer(
    llm::InstallMCPServerRequest request, Timeout timeout) const
{
    WipeOnExit wipe([&request] { wipeMcpInstallSecrets(*request.mutable_secrets()); });
    auto call = callRequiring<llm::InstallMCPServerRequest, llm::InstallMCPServerResponse>(
        featureMethod("InstallMCPServer"), request, &llm::InstallMCPServerResponse::has_server,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::PrepareMCPServerUpgradeResponse> FeatureGrpcService::prepareMCPServerUpgrade(
    llm::PrepareMCPServerUpgradeRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::PrepareMCPServerUpgradeRequest, llm::PrepareMCPServerUpgradeResponse>(
        featureMethod("PrepareMCPServerUpgrade"), std::move(request), timeout);
    auto response = co_await call;
    // The target plan sits one level down, out of reach of the single accessor that callRequiring
    // takes, hence callChecked and a test here.
    if (!response.has_plan() || !response.plan().has_target_plan())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::UpgradeMCPServerResponse> FeatureGrpcService::upgradeMCPServer(
    llm::UpgradeMCPServerRequest request, Timeout timeout) const
{
    WipeOnExit wipe([&request] { wipeMcpInstallSecrets(*request.mutable_secrets()); });
    auto call = callRequiring<llm::UpgradeMCPServerRequest, llm::UpgradeMCPServerResponse>(
        featureMethod("UpgradeMCPServer"), request, &llm::UpgradeMCPServerResponse::has_server,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::SetWebSearchConfigResponse> FeatureGrpcService::setWebSearchConfig(
    llm::SetWebSearchConfigRequest request, Timeout timeout) const
{
    WipeOnExit wipe([&request] { wipeApiKey(request); });
    auto call = callRequiring<llm::SetWebSearchConfigRequest, llm::SetWebSearchConfigResponse>(
        featureMethod("SetWebSearchConfig"), request, &llm::SetWebSearchConfigResponse::has_settings,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::SetRerankerConfigResponse> FeatureGrpcService::setRerankerConfig(
    llm::SetRerankerConfigRequest request, Timeout timeout) const
{
    // Called only for its checks: the request it builds is dropped and the caller's own is sent.
    // PLUGIN with an empty model name throws here, before a call exists.
    RerankerSettingsRules::save(request.settings());
    auto call = callRequiring<llm::SetRerankerConfigRequest, llm::SetRerankerConfigResponse>(
        featureMethod("SetRerankerConfig"), std::move(request), &llm::SetRerankerConfigResponse::has_settings,
        timeout);
    co_return co_await call;
}

} // namespace tolvane
