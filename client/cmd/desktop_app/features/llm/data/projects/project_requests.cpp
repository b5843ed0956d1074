/*
 * Builds the requests that create, update and delete projects, and checks most caller input before
 * a message is filled. Updates start from changeOf, which checks the project id and sets nothing
 * else, so each builder adds just the fields it is about. Deletion uses offeredDispositions both
 * as the list of choices and as the test of the one chosen. ProjectPurges is the only part with
 * state: it keeps request ids between calls, so the same object must serve a retry.
 */
#include "features/llm/data/projects/project_requests.h"

#include "features/llm/data/common/llm_request_error.h"

#include <algorithm>

namespace tolvane {

namespace {

llm::UpdateProjectRequest changeOf(const std::string& projectId)
{
    requireNotBlank(projectId, "project id is empty");
    llm::UpdateProjectRequest request;
    request.set_project_id(projectId);
    return request;
}

// The match is exact and case-sensitive: "Concise" is refused, while an empty style passes.
bool isSummaryStyle(const QString& style)
{
    return style.isEmpty() || style == QLatin1String("concise") || style == QLatin1String("detailed")
        || style == QLatin1String("structured");
}

} // namespace

llm::CreateProjectRequest ProjectRequests::create(const NewProject& project)
{
    llm::CreateProjectRequest request;
    request.set_title(project.title.trimmed().toStdString());
    request.set_provider_id(project.providerId);
    // Trimming serves only the blank test. The path is sent as given, because spaces at its ends
    // can belong to a folder name.
    if (project.workspacePath && !project.workspacePath->trimmed().isEmpty())
        request.set_workspace_path(project.workspacePath->toStdString());
    // When false, the mode is left unset instead of being sent as chat.
    if (project.agentMode)
        request.set_agent_mode(llm::AGENT_MODE_AGENT);
    return request;
}

llm::UpdateProjectRequest ProjectRequests::settings(const std::string& projectId,
    const ProjectSettingsChange& change)
{
    // toMessage validates again later; checking here reports a bad sampling value ahead of the
    // step, style and reviewer errors.
    change.settings.validate();
    // A maxSteps left at its default of 0 is refused, so the caller must set it; 1 and 50 both
    // pass.
    if (change.maxSteps < 1 || change.maxSteps > kMaxAgentSteps)
        throw LlmRequestError("agent steps out of range");
    if (!isSummaryStyle(change.summaryStyle))
        throw LlmRequestError("summary style is not one the app offers");
    if (change.reviewerProviderId)
        requireNotBlank(*change.reviewerProviderId, "reviewer provider is empty");
    auto request = changeOf(projectId);
    request.set_system_prompt(change.systemPrompt.toStdString());
    *request.mutable_settings() = change.settings.toMessage();
    request.set_agent_mode(change.agentMode);
    auto* agent = request.mutable_agent_config();
    agent->set_max_steps(change.maxSteps);
    agent->set_planning_provider_id("");
    agent->set_require_step_approval(change.requireStepApproval);
    agent->set_summary_style(change.summaryStyle.toStdString());
    agent->set_coding_enabled(change.codingEnabled);
    // Taking the mutable pointer already marks the reviewer as present, so a disabled reviewer is
    // sent as an explicit mode, not left out.
    auto* reviewer = request.mutable_approval_reviewer();
    if (change.reviewerProviderId) {
        reviewer->set_mode(llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA);
        reviewer->set_provider_id(*change.reviewerProviderId);
    } else {
        reviewer->set_mode(llm::APPROVAL_REVIEWER_MODE_DISABLED);
    }
    return request;
}

llm::UpdateProjectRequest ProjectRequests::rename(const std::string& projectId, const QString& title)
{
    auto request = changeOf(projectId);
    request.set_title(title.trimmed().toStdString());
    return request;
}

llm::UpdateProjectRequest ProjectRequests::provider(const std::string& projectId, const std::string& providerId)
{
    requireNotBlank(providerId, "provider id is empty");
    auto request = changeOf(projectId);
    request.set_provider_id(providerId);
    return request;
}

llm::UpdateProjectRequest ProjectRequests::tools(const std::string& projectId, const std::vector<std::string>& toolIds)
{
    auto request = changeOf(projectId);
    // A repeated field has no presence: an empty list looks the same as one that was not set.
    // Without the flag, clearing the selection would be indistinguishable from leaving it alone.
    if (toolIds.empty())
        request.set_should_clear_selected_tool_ids(true);
    for (const auto& id : toolIds)
        request.add_selected_tool_ids(id);
    return request;
}

llm::UpdateProjectRequest ProjectRequests::skills(const std::string& projectId,
    const std::vector<std::string>& skillIds)
{
    auto request = changeOf(projectId);
    // Needed for the same reason as in tools: an empty repeated field cannot express "select
    // none".
    if (skillIds.empty())
        request.set_should_clear_selected_skill_ids(true);
    for (const auto& id : skillIds)
        request.add_selected_skill_ids(id);
    return request;
}

std::vector<llm::ProjectWorkspaceDisposition> ProjectRequests::offeredDispositions(const llm::Project& project)
{
    if (project.workspace().ownership() == llm::WORKSPACE_OWNERSHIP_MANAGED)
        return {llm::PROJECT_WORKSPACE_DISPOSITION_KEEP, llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED};
    return {llm::PROJECT_WORKSPACE_DISPOSITION_KEEP};
}

bool ProjectRequests::isPurged(const llm::ProjectPurgeReport& report)
{
    return report.status() == llm::PROJECT_PURGE_STATUS_COMPLETED;
}

llm::DeleteProjectRequest ProjectPurges::request(const llm::Project& project,
    llm::ProjectWorkspaceDisposition disposition)
{
    requireNotBlank(project.project_id(), "project id is empty");
    const auto offered = ProjectRequests::offeredDispositions(project);
    // Checked again here whatever the caller showed the user: DELETE_MANAGED for a project whose
    // workspace is not managed throws.
    if (std::find(offered.begin(), offered.end(), disposition) == offered.end())
        throw LlmRequestError("workspace disposition is not offered for this project");
    llm::DeleteProjectRequest request;
    // Asked for only after the checks, so a refused call leaves the memo untouched. The caller
    // reports the end of the purge through completed(), which drops the id.
    request.set_request_id(ids_.idFor(project.project_id()));
    request.set_project_id(project.project_id());
    request.set_workspace_disposition(disposition);
    request.set_confirmed(true);
    return request;
}

} // namespace tolvane
