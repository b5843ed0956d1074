/*
 * Implements the scripted hook handlers: previews, saves and audit listings are logged before they
 * are answered, while handler and config listings are only answered. One mutex covers the three
 * logs, and each getter returns a copy made under it.
 */
#include "testing/fake_llm/fake_lifecycle_hook_service.h"

namespace tolvane::test {

std::vector<llm::PreviewLifecycleHookConfigRequest> FakeLifecycleHookService::previewRequests() const
{
    std::lock_guard lock(mutex_);
    return previewRequests_;
}

std::vector<llm::SaveLifecycleHookConfigRequest> FakeLifecycleHookService::saveRequests() const
{
    std::lock_guard lock(mutex_);
    return saveRequests_;
}

std::vector<llm::ListLifecycleHookAuditsRequest> FakeLifecycleHookService::auditRequests() const
{
    std::lock_guard lock(mutex_);
    return auditRequests_;
}

// The request is ignored, so any filter the client sends has no effect on the reply.
grpc::Status FakeLifecycleHookService::ListLifecycleHookHandlers(grpc::ServerContext* context,
    const llm::ListLifecycleHookHandlersRequest*, llm::ListLifecycleHookHandlersResponse* response)
{
    return handlers.next().answer(context, response);
}

grpc::Status FakeLifecycleHookService::PreviewLifecycleHookConfig(grpc::ServerContext* context,
    const llm::PreviewLifecycleHookConfigRequest* request, llm::PreviewLifecycleHookConfigResponse* response)
{
    {
        // The inner block ends the lock before the reply is produced, so a getter or another
        // handler needn't wait for the answer.
        std::lock_guard lock(mutex_);
        previewRequests_.push_back(*request);
    }
    return preview.next().answer(context, response);
}

grpc::Status FakeLifecycleHookService::SaveLifecycleHookConfig(grpc::ServerContext* context,
    const llm::SaveLifecycleHookConfigRequest* request, llm::SaveLifecycleHookConfigResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        // Logged whatever the scripted reply is, so a save answered with an error still counts in
        // saveRequests().
        saveRequests_.push_back(*request);
    }
    return save.next().answer(context, response);
}

grpc::Status FakeLifecycleHookService::ListLifecycleHookConfigs(grpc::ServerContext* context,
    const llm::ListLifecycleHookConfigsRequest*, llm::ListLifecycleHookConfigsResponse* response)
{
    return configs.next().answer(context, response);
}

grpc::Status FakeLifecycleHookService::ListLifecycleHookAudits(grpc::ServerContext* context,
    const llm::ListLifecycleHookAuditsRequest* request, llm::ListLifecycleHookAuditsResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        // Audit queries are kept as well, which lets a test check what the client asked for.
        auditRequests_.push_back(*request);
    }
    return audits.next().answer(context, response);
}

} // namespace tolvane::test
