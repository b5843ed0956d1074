#pragma once

// What the task sidebar and the settings do with projects. Each answers the node agent's reply
// once it counts (`success` and its record).
//
//   ProjectGateway& projects = LLMGrpcService::instance().projects();
//   auto page = co_await projects.listProjects(50, token);

#include "features/chat/operations/project_update.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

class ProjectGateway {
public:
    virtual ~ProjectGateway() = default;

    virtual QCoro::Task<llm::ListProjectsResponse> listProjects(std::int32_t pageSize, std::string pageToken) = 0;
    virtual QCoro::Task<llm::CreateProjectResponse> createProject(std::optional<llm::AgentMode> agentMode,
        std::string providerId, std::string title, std::optional<std::string> workspacePath = std::nullopt) = 0;
    virtual QCoro::Task<llm::UpdateProjectResponse> updateProject(std::string projectId, ProjectUpdate update) = 0;
    // The purge report stands even when the purge was stopped by blockers.
    virtual QCoro::Task<llm::ProjectPurgeReport> deleteProject(std::string projectId, std::string requestId,
        llm::ProjectWorkspaceDisposition disposition) = 0;
    virtual QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> resolveVoiceInteractionProject(
        std::string expectedSpaceId, std::string providerId, std::string requestId) = 0;
};

} // namespace tolvane
