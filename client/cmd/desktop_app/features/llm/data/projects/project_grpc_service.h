#pragma once

// The node agent's service for projects, their lifecycle and purge, and project memory.
// A reply counts only with the record it returns (a correction with both items). Each method
// makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProjectGrpcService : public LlmGrpcService {
public:
    static ProjectGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListProjectsResponse> listProjects(
        llm::ListProjectsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::CreateProjectResponse> createProject(
        llm::CreateProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> resolveVoiceInteractionProject(
        llm::ResolveVoiceInteractionProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::GetProjectResponse> getProject(
        llm::GetProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::UpdateProjectResponse> updateProject(
        llm::UpdateProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::DeleteProjectResponse> deleteProject(
        llm::DeleteProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ValidateApprovalReviewerResponse> validateApprovalReviewer(
        llm::ValidateApprovalReviewerRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::GetProjectConceptGraphResponse> getProjectConceptGraph(
        llm::GetProjectConceptGraphRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListProjectMemoriesResponse> listProjectMemories(
        llm::ListProjectMemoriesRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RebuildProjectMemoryIndexResponse> rebuildProjectMemoryIndex(
        llm::RebuildProjectMemoryIndexRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::SetProjectMemoryTrustResponse> setProjectMemoryTrust(
        llm::SetProjectMemoryTrustRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RevokeProjectMemoryResponse> revokeProjectMemory(
        llm::RevokeProjectMemoryRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::CorrectProjectMemoryResponse> correctProjectMemory(
        llm::CorrectProjectMemoryRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ForgetProjectMemoryResponse> forgetProjectMemory(
        llm::ForgetProjectMemoryRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::PreviewProjectMemoryImportResponse> previewProjectMemoryImport(
        llm::PreviewProjectMemoryImportRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ImportProjectMemoriesResponse> importProjectMemories(
        llm::ImportProjectMemoriesRequest request, Timeout timeout = std::nullopt) const;

    static constexpr int kProjectPageSize = 50;
    // Every project but the archived ones, 50 a page, read to the end before it is shown. A
    // project repeated with the same bytes is listed once; a differing repeat or a repeated page
    // token fails the listing, and a blank token ends it.
    QCoro::Task<std::vector<llm::Project>> listAllProjects() const;

protected:
    QString serviceName() const override { return QStringLiteral("ProjectGrpcService"); }
};

} // namespace tolvane
