#pragma once

// The node agent's service for configured permission profiles.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/permissions.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class PermissionProfileGrpcService : public AgentFacadeService {
public:
    static PermissionProfileGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListConfiguredPermissionProfilesResponse> listConfiguredPermissionProfiles(
        llm::ListConfiguredPermissionProfilesRequest request, Timeout timeout = std::nullopt) const;

    static constexpr int kProfilePageSize = 100;
    static constexpr std::chrono::seconds kPageTimeout{15};
    // Every configured profile, 100 a page to the end of the listing.
    QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listAllConfiguredPermissionProfiles() const;

protected:
    QString serviceName() const override { return QStringLiteral("PermissionProfileGrpcService"); }
};

} // namespace tolvane
