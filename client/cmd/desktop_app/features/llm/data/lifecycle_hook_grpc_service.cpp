/*
 * Sends the lifecycle hook calls to the node agent. Each method moves its request into callChecked
 * with a gRPC path built by the local helper, and awaits the typed reply. Preview and save also
 * look for the message that the caller needs in the reply, and treat its absence as a failure.
 */
#include "features/llm/data/lifecycle_hook_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Builds the path in gRPC's "/package.Service/Method" form, such as
// "/brivanta.facade.llm.LifecycleHookService/SaveLifecycleHookConfig"; `name` must match the proto
// method exactly, including case.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.LifecycleHookService/") + name;
}

} // namespace

LifecycleHookGrpcService& LifecycleHookGrpcService::instance()
{
    // Created on the first call; C++ makes this initialization thread-safe.
    static LifecycleHookGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is taken by value so that it lives in the coroutine frame and can be moved on. An
// empty `timeout` is passed through, which leaves the default to the base class.
QCoro::Task<llm::ListLifecycleHookHandlersResponse> LifecycleHookGrpcService::listLifecycleHookHandlers(
    llm::ListLifecycleHookHandlersRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListLifecycleHookHandlersRequest, llm::ListLifecycleHookHandlersResponse>(
        method("ListLifecycleHookHandlers"), std::move(request), timeout);
}

QCoro::Task<llm::PreviewLifecycleHookConfigResponse> LifecycleHookGrpcService::previewLifecycleHookConfig(
    llm::PreviewLifecycleHookConfigRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::PreviewLifecycleHookConfigRequest, llm::PreviewLifecycleHookConfigResponse>(
        method("PreviewLifecycleHookConfig"), std::move(request), timeout);
    auto response = co_await call;
    // Reading an unset message field in protobuf gives an empty default, so a missing preview
    // would look like an empty one.
    if (!response.has_preview())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::SaveLifecycleHookConfigResponse> LifecycleHookGrpcService::saveLifecycleHookConfig(
    llm::SaveLifecycleHookConfigRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::SaveLifecycleHookConfigRequest, llm::SaveLifecycleHookConfigResponse>(
        method("SaveLifecycleHookConfig"), std::move(request), timeout);
    auto response = co_await call;
    // Same rule as for the preview: a save counts only when the reply holds the config.
    if (!response.has_config())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::ListLifecycleHookConfigsResponse> LifecycleHookGrpcService::listLifecycleHookConfigs(
    llm::ListLifecycleHookConfigsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListLifecycleHookConfigsRequest, llm::ListLifecycleHookConfigsResponse>(
        method("ListLifecycleHookConfigs"), std::move(request), timeout);
}

QCoro::Task<llm::ListLifecycleHookAuditsResponse> LifecycleHookGrpcService::listLifecycleHookAudits(
    llm::ListLifecycleHookAuditsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListLifecycleHookAuditsRequest, llm::ListLifecycleHookAuditsResponse>(
        method("ListLifecycleHookAudits"), std::move(request), timeout);
}

} // namespace tolvane
