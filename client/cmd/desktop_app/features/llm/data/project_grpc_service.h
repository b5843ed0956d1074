/*
 * Declares the project and project memory calls as coroutines of one shape: a request by value, an
 * optional timeout, and a task that yields the reply. The base class supplies the constructors and
 * the calling helpers, while this class adds the typed methods and its own name. Callers normally
 * reach it through instance() and must await a task to get its reply or its exception.
 */
#pragma once

// The node agent's service for projects, their lifecycle and purge, and project memory.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Has no data members of its own, so whatever state there is lives in the base class.
class ProjectGrpcService : public LlmGrpcService {
public:
    // Returns the shared object. The inherited constructors are public, so a separate instance on
    // another connection can also be built.
    static ProjectGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    // Yields one page only; to read on, call again with the page token set in the request.
    QCoro::Task<llm::ListProjectsResponse> listProjects(
        llm::ListProjectsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::CreateProjectResponse> createProject(
        llm::CreateProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> resolveVoiceInteractionProject(
        llm::ResolveVoiceInteractionProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::GetProjectResponse> getProject(
        llm::GetProjectRequest request, Timeout timeout = std::nullopt) const;
    // Do not rely on the saved project being in the reply.
    QCoro::Task<llm::UpdateProjectResponse> updateProject(
        llm::UpdateProjectRequest request, Timeout timeout = std::nullopt) const;
    // Unlike its neighbours, this call treats the reply's report specially, through
    // callKeepingPayload.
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
    // The reply has separate fields for the revoked and the corrected memory, each of which can be
    // unset.
    QCoro::Task<llm::CorrectProjectMemoryResponse> correctProjectMemory(
        llm::CorrectProjectMemoryRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ForgetProjectMemoryResponse> forgetProjectMemory(
        llm::ForgetProjectMemoryRequest request, Timeout timeout = std::nullopt) const;
    // Pairs with importProjectMemories, but neither call enforces the order: an import can be
    // requested without a preview.
    QCoro::Task<llm::PreviewProjectMemoryImportResponse> previewProjectMemoryImport(
        llm::PreviewProjectMemoryImportRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ImportProjectMemoriesResponse> importProjectMemories(
        llm::ImportProjectMemoriesRequest request, Timeout timeout = std::nullopt) const;

protected:
    // Lets the base class learn the concrete service's name. It is a literal, so renaming the
    // class does not change it.
    QString serviceName() const override { return QStringLiteral("ProjectGrpcService"); }
};

} // namespace tolvane
