#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.LifecycleHookService/") + name;
}

} // namespace

LifecycleHookGrpcService& LifecycleHookGrpcService::instance()
{
    static LifecycleHookGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ListLifecycleHookHandlersResponse> LifecycleHookGrpcService::listLifecycleHookHandlers(
    llm::ListLifecycleHookHandlersRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListLifecycleHookHandlersRequest, llm::ListLifecycleHookHandlersResponse>(
        method("ListLifecycleHookHandlers"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::PreviewLifecycleHookConfigResponse> LifecycleHookGrpcService::previewLifecycleHookConfig(
    llm::PreviewLifecycleHookConfigRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::PreviewLifecycleHookConfigRequest, llm::PreviewLifecycleHookConfigResponse>(
        method("PreviewLifecycleHookConfig"), std::move(request), &llm::PreviewLifecycleHookConfigResponse::has_preview,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::SaveLifecycleHookConfigResponse> LifecycleHookGrpcService::saveLifecycleHookConfig(
    llm::SaveLifecycleHookConfigRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::SaveLifecycleHookConfigRequest, llm::SaveLifecycleHookConfigResponse>(
        method("SaveLifecycleHookConfig"), std::move(request), &llm::SaveLifecycleHookConfigResponse::has_config,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListLifecycleHookConfigsResponse> LifecycleHookGrpcService::listLifecycleHookConfigs(
    llm::ListLifecycleHookConfigsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListLifecycleHookConfigsRequest, llm::ListLifecycleHookConfigsResponse>(
        method("ListLifecycleHookConfigs"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListLifecycleHookAuditsResponse> LifecycleHookGrpcService::listLifecycleHookAudits(
    llm::ListLifecycleHookAuditsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListLifecycleHookAuditsRequest, llm::ListLifecycleHookAuditsResponse>(
        method("ListLifecycleHookAudits"), std::move(request), timeout);
    co_return co_await callTask;
}

} // namespace tolvane
