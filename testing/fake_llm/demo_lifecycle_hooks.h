#pragma once

// The lifecycle hooks of the demo's node agent: two handlers, one stored hook with a short audit
// history, previews that seal the draft they are sent and saves that keep what a preview sealed,
// for as long as the demo runs.
//
//   DemoLifecycleHooks hooks;
//   server.addService(&hooks);

#include "brivanta/facade/llm/hooks.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class DemoLifecycleHooks final : public llm::LifecycleHookService::Service {
public:
    DemoLifecycleHooks();

    grpc::Status ListLifecycleHookHandlers(grpc::ServerContext* context,
        const llm::ListLifecycleHookHandlersRequest* request,
        llm::ListLifecycleHookHandlersResponse* response) override;
    grpc::Status PreviewLifecycleHookConfig(grpc::ServerContext* context,
        const llm::PreviewLifecycleHookConfigRequest* request,
        llm::PreviewLifecycleHookConfigResponse* response) override;
    grpc::Status SaveLifecycleHookConfig(grpc::ServerContext* context,
        const llm::SaveLifecycleHookConfigRequest* request, llm::SaveLifecycleHookConfigResponse* response) override;
    grpc::Status ListLifecycleHookConfigs(grpc::ServerContext* context,
        const llm::ListLifecycleHookConfigsRequest* request,
        llm::ListLifecycleHookConfigsResponse* response) override;
    grpc::Status ListLifecycleHookAudits(grpc::ServerContext* context,
        const llm::ListLifecycleHookAuditsRequest* request,
        llm::ListLifecycleHookAuditsResponse* response) override;

private:
    const std::vector<llm::LifecycleHookHandlerDescriptor> handlers_;
    const std::vector<llm::LifecycleHookAuditRecord> audits_;
    std::mutex mutex_;
    std::vector<llm::LifecycleHookConfig> configs_;
};

} // namespace tolvane::test
