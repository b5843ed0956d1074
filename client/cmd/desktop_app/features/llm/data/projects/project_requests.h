#pragma once

// The project changes the app sends: a new project with only its title, provider and chosen
// folder; an update with only the fields its caller gives (an empty tool or skill selection is
// sent as the matching clear flag); the settings dialog's agent and reviewer configuration; and
// the purge of a project, whose retry repeats its request id.

#include "features/llm/data/projects/project_settings_values.h"
#include "features/llm/data/common/request_id_memo.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct NewProject {
    QString title;
    std::string providerId;
    std::optional<QString> workspacePath;
    bool agentMode = false;
};

// What the settings dialog saves together.
struct ProjectSettingsChange {
    QString systemPrompt;
    ProjectSettingsValues settings;
    llm::AgentMode agentMode = llm::AGENT_MODE_CHAT;
    std::int32_t maxSteps = 0;
    bool requireStepApproval = false;
    QString summaryStyle;   // "concise", "detailed", "structured" or empty
    bool codingEnabled = false;
    std::optional<std::string> reviewerProviderId;   // none: the reviewer is disabled
};

class ProjectRequests {
public:
    static constexpr std::int32_t kMaxAgentSteps = 50;

    static llm::CreateProjectRequest create(const NewProject& project);
    // Throws LlmRequestError for a value out of its range; nothing else of the project is sent.
    static llm::UpdateProjectRequest settings(const std::string& projectId, const ProjectSettingsChange& change);
    static llm::UpdateProjectRequest rename(const std::string& projectId, const QString& title);
    static llm::UpdateProjectRequest provider(const std::string& projectId, const std::string& providerId);
    static llm::UpdateProjectRequest tools(const std::string& projectId, const std::vector<std::string>& toolIds);
    static llm::UpdateProjectRequest skills(const std::string& projectId, const std::vector<std::string>& skillIds);

    // Keeping the workspace is proposed; deleting it is offered only for a managed one.
    static std::vector<llm::ProjectWorkspaceDisposition> offeredDispositions(const llm::Project& project);
    // A project is gone only after a completed purge.
    static bool isPurged(const llm::ProjectPurgeReport& report);
};

// Purges of projects: one request id per project until the purge completes, so a retry repeats it.
class ProjectPurges {
public:
    // Throws LlmRequestError for a disposition the project does not offer.
    llm::DeleteProjectRequest request(const llm::Project& project, llm::ProjectWorkspaceDisposition disposition);
    void completed(const std::string& projectId) { ids_.forget(projectId); }

private:
    RequestIdMemo<std::string> ids_;
};

} // namespace tolvane
