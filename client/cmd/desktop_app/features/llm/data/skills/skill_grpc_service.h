#pragma once

// The node agent's service for skills and their dependencies.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure, also a successful reply without
// the plan or report it exists to return, or a removal impact plan for another server, without a
// full digest or with an incomplete impact. An install plan that is not a complete MCP market plan
// throws LlmReplyError. Listed skills come without dependencies that name no requirement; an
// inspection of no skills is answered without a call. The synchronisation is read by its status
// alone (unknown statuses read as IDLE), never by `success`. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/skills.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class SkillGrpcService : public AgentFacadeService {
public:
    static SkillGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;
    static constexpr std::chrono::seconds kWatchSyncStatusTimeout{300};

    QCoro::Task<llm::AnalyzeMCPServerRemovalResponse> analyzeMCPServerRemoval(
        llm::AnalyzeMCPServerRemovalRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::InspectSkillDependenciesResponse> inspectSkillDependencies(
        llm::InspectSkillDependenciesRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::InstallSkillDependencyResponse> installSkillDependency(
        llm::InstallSkillDependencyRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListSkillsResponse> listSkills(
        llm::ListSkillsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::PrepareSkillDependencyInstallResponse> prepareSkillDependencyInstall(
        llm::PrepareSkillDependencyInstallRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::SyncSkillRepoResponse> syncSkillRepo(
        llm::SyncSkillRepoRequest request, Timeout timeout = std::nullopt) const;
    // Open for at most 300 s. Without a connection to the node agent: no handle, and an end
    // without events reported on the UI thread.
    StreamCallPtr<llm::WatchSyncStatusRequest, llm::SyncStatusEvent> watchSyncStatus(
        llm::WatchSyncStatusRequest request, StreamHandlers<llm::SyncStatusEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("SkillGrpcService"); }
};

} // namespace tolvane
