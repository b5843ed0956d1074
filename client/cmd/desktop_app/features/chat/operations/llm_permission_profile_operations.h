/*
 * Declares the gateway implementation that lists configured permission profiles through its own
 * gRPC service object.
 */
#pragma once

// The engine's listing of configured permission profiles.

#include "features/chat/operations/permission_profile_gateway.h"

#include "features/llm/data/permissions/permission_profile_grpc_service.h"

namespace tolvane {

class LlmPermissionProfileOperations : public PermissionProfileGateway {
public:
    explicit LlmPermissionProfileOperations(const ChannelProvider& channels);

    QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listConfiguredPermissionProfiles() override;

private:
    // Not owned; the provider has to outlive this object and its pending tasks.
    const ChannelProvider& channels_;
    PermissionProfileGrpcService profiles_;
};

} // namespace tolvane
