#include "features/lifecycle_hooks/data/lifecycle_hook_service_gateway.h"

#include "features/llm/data/hooks/lifecycle_hook_requests.h"

namespace tolvane {

LifecycleHookServiceGateway& LifecycleHookServiceGateway::instance()
{
    static LifecycleHookServiceGateway gateway(LifecycleHookGrpcService::instance());
    return gateway;
}

QCoro::Task<std::vector<llm::LifecycleHookHandlerDescriptor>> LifecycleHookServiceGateway::listHandlers()
{
    auto call = service_.listLifecycleHookHandlers({});
    const auto response = co_await call;
    co_return std::vector<llm::LifecycleHookHandlerDescriptor>(response.handlers().begin(), response.handlers().end());
}

QCoro::Task<std::vector<llm::LifecycleHookConfig>> LifecycleHookServiceGateway::listConfigs()
{
    auto call = service_.listLifecycleHookConfigs(LifecycleHookRequests::configsRequest());
    const auto response = co_await call;
    co_return std::vector<llm::LifecycleHookConfig>(response.configs().begin(), response.configs().end());
}

QCoro::Task<llm::ListLifecycleHookAuditsResponse> LifecycleHookServiceGateway::listAudits()
{
    auto call = service_.listLifecycleHookAudits(LifecycleHookRequests::firstAuditsRequest());
    co_return co_await call;
}

QCoro::Task<llm::LifecycleHookConfig> LifecycleHookServiceGateway::save(std::string requestId,
    llm::LifecycleHookConfig sealedConfig)
{
    llm::SaveLifecycleHookConfigRequest request;
    request.set_request_id(std::move(requestId));
    *request.mutable_sealed_config() = std::move(sealedConfig);
    auto call = service_.saveLifecycleHook(std::move(request));
    co_return co_await call;
}

QCoro::Task<llm::LifecycleHookConfigPreview> LifecycleHookServiceGateway::preview(llm::LifecycleHookConfigDraft draft)
{
    llm::PreviewLifecycleHookConfigRequest request;
    *request.mutable_draft() = std::move(draft);
    auto call = service_.previewLifecycleHook(std::move(request));
    co_return co_await call;
}

} // namespace tolvane
