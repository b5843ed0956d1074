#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"

#include "features/llm/data/hooks/lifecycle_hook_requests.h"

// The calls of the hook settings, over the service's checked calls.

namespace tolvane {

QCoro::Task<LifecycleHookOverview> LifecycleHookGrpcService::loadLifecycleHooks() const
{
    LifecycleHookOverview overview;
    auto handlersTask = listLifecycleHookHandlers({});
    const auto handlers = co_await handlersTask;
    overview.handlers.assign(handlers.handlers().begin(), handlers.handlers().end());
    auto configsTask = listLifecycleHookConfigs(LifecycleHookRequests::configsRequest());
    const auto configs = co_await configsTask;
    overview.configs.assign(configs.configs().begin(), configs.configs().end());
    auto auditsTask = listLifecycleHookAudits(LifecycleHookRequests::firstAuditsRequest());
    const auto audits = co_await auditsTask;
    overview.audits.assign(audits.records().begin(), audits.records().end());
    overview.earlierAuditsExist = audits.has_more();
    co_return overview;
}

QCoro::Task<llm::LifecycleHookConfigPreview> LifecycleHookGrpcService::previewLifecycleHook(
    llm::PreviewLifecycleHookConfigRequest request) const
{
    auto call = previewLifecycleHookConfig(std::move(request));
    auto response = co_await call;
    co_return std::move(*response.mutable_preview());
}

QCoro::Task<llm::LifecycleHookConfig> LifecycleHookGrpcService::saveLifecycleHook(
    llm::SaveLifecycleHookConfigRequest request) const
{
    auto call = saveLifecycleHookConfig(std::move(request));
    auto response = co_await call;
    co_return std::move(*response.mutable_config());
}

QCoro::Task<LifecycleHookOverview> LifecycleHookGrpcService::saveAndReload(
    llm::SaveLifecycleHookConfigRequest request) const
{
    auto save = saveLifecycleHook(std::move(request));
    co_await save;
    auto load = loadLifecycleHooks();
    co_return co_await load;
}

} // namespace tolvane
