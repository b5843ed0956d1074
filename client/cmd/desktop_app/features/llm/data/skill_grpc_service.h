#pragma once

// The node agent's service for skills and their dependencies.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/skills.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class SkillGrpcService : public LlmGrpcService {
public:
    static SkillGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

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
    StreamCallPtr<llm::WatchSyncStatusRequest, llm::SyncStatusEvent> watchSyncStatus(
        llm::WatchSyncStatusRequest request, StreamHandlers<llm::SyncStatusEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("SkillGrpcService"); }
};

} // namespace tolvane
