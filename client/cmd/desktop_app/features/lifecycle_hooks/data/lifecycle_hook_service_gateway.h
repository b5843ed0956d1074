#pragma once

// LifecycleHookGateway over the hook service of the wire layer.

#include "features/lifecycle_hooks/data/lifecycle_hook_gateway.h"

#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"

namespace tolvane {

class LifecycleHookServiceGateway final : public LifecycleHookGateway {
public:
    explicit LifecycleHookServiceGateway(const LifecycleHookGrpcService& service) : service_(service) {}

    static LifecycleHookServiceGateway& instance();

    QCoro::Task<std::vector<llm::LifecycleHookHandlerDescriptor>> listHandlers() override;
    QCoro::Task<std::vector<llm::LifecycleHookConfig>> listConfigs() override;
    QCoro::Task<llm::ListLifecycleHookAuditsResponse> listAudits() override;
    QCoro::Task<llm::LifecycleHookConfig> save(std::string requestId, llm::LifecycleHookConfig sealedConfig) override;
    QCoro::Task<llm::LifecycleHookConfigPreview> preview(llm::LifecycleHookConfigDraft draft) override;

private:
    const LifecycleHookGrpcService& service_;
};

} // namespace tolvane
