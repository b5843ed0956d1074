#pragma once

// The engine's project operations over the project service, and the approval reviewer check.
// Transport failures are logged here ("<operation> 失败: code=...") before they pass on.
//
//   ProjectGateway& projects = LLMGrpcService::instance().projects();
//   co_await projects.updateProject(id, {.selectedToolIds = std::vector<std::string>{}});   // clears

#include "features/chat/operations/approval_reviewer_compatibility_gateway.h"
#include "features/chat/operations/project_gateway.h"

#include "features/llm/data/projects/project_grpc_service.h"

namespace tolvane {

class LlmProjectOperations : public ProjectGateway, public ApprovalReviewerCompatibilityGateway {
public:
    static constexpr std::chrono::seconds kReviewerTimeout{15};

    explicit LlmProjectOperations(const ChannelProvider& channels);

    QCoro::Task<llm::ListProjectsResponse> listProjects(std::int32_t pageSize, std::string pageToken) override;
    QCoro::Task<llm::CreateProjectResponse> createProject(std::optional<llm::AgentMode> agentMode,
        std::string providerId, std::string title, std::optional<std::string> workspacePath = std::nullopt) override;
    QCoro::Task<llm::UpdateProjectResponse> updateProject(std::string projectId, ProjectUpdate update) override;
    QCoro::Task<llm::ProjectPurgeReport> deleteProject(std::string projectId, std::string requestId,
        llm::ProjectWorkspaceDisposition disposition) override;
    QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> resolveVoiceInteractionProject(
        std::string expectedSpaceId, std::string providerId, std::string requestId) override;
    QCoro::Task<llm::ApprovalReviewerCompatibilityStatus> validateApprovalReviewer(std::string providerId) override;

    QCoro::Task<llm::GetProjectResponse> getProject(std::string projectId);

    // The request `updateProject` sends.
    static llm::UpdateProjectRequest updateRequest(const std::string& projectId, const ProjectUpdate& update);

private:
    const ChannelProvider& channels_;
    ProjectGrpcService projects_;
};

} // namespace tolvane
