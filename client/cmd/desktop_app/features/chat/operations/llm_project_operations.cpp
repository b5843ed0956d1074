/*
 * Runs the project operations: each coroutine checks the channel, fills a request and awaits the
 * service through loggedCall() with a label naming the operation. Updates are assembled separately
 * in updateRequest(), which sends only what the caller set. Deletion and reviewer validation
 * unwrap one field of the reply, while the others return the response whole.
 */
#include "features/chat/operations/llm_project_operations.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/projects/project_requests.h"


namespace tolvane {


LlmProjectOperations::LlmProjectOperations(const ChannelProvider& channels)
    : channels_(channels), projects_(channels)
{
}

QCoro::Task<llm::ListProjectsResponse> LlmProjectOperations::listProjects(std::int32_t pageSize,
    std::string pageToken)
{
    requireChannel(channels_);
    llm::ListProjectsRequest request;
    request.set_page_size(pageSize);
    request.set_page_token(std::move(pageToken));
    // Archived projects are left out, and each call fetches a single page; following the page
    // token is up to the caller.
    request.set_include_archived(false);
    co_return co_await loggedCall("listProjects 失败", projects_.listProjects(std::move(request)));
}

QCoro::Task<llm::CreateProjectResponse> LlmProjectOperations::createProject(std::optional<llm::AgentMode> agentMode,
    std::string providerId, std::string title, std::optional<std::string> workspacePath)
{
    requireChannel(channels_);
    NewProject project;
    project.title = QString::fromStdString(title);
    project.providerId = std::move(providerId);
    if (workspacePath)
        project.workspacePath = QString::fromStdString(*workspacePath);
    // Only the presence of a mode is passed on, so any given mode turns the flag on.
    project.agentMode = agentMode.has_value();
    co_return co_await loggedCall("createProject 失败", projects_.createProject(ProjectRequests::create(project)));
}

// Copies only the members that hold a value. A title set to an empty string is therefore still
// written, while an absent title leaves the field untouched.
llm::UpdateProjectRequest LlmProjectOperations::updateRequest(const std::string& projectId,
    const ProjectUpdate& update)
{
    llm::UpdateProjectRequest request;
    request.set_project_id(projectId);
    if (update.title)
        request.set_title(*update.title);
    if (update.providerId)
        request.set_provider_id(*update.providerId);
    if (update.systemPrompt)
        request.set_system_prompt(*update.systemPrompt);
    if (update.settings)
        *request.mutable_settings() = *update.settings;
    if (update.agentMode)
        request.set_agent_mode(*update.agentMode);
    if (update.agentConfig)
        *request.mutable_agent_config() = *update.agentConfig;
    if (update.approvalReviewer)
        *request.mutable_approval_reviewer() = *update.approvalReviewer;
    // MergeFrom keeps the fields set above, where an assignment would discard them. It also
    // appends to repeated fields and overwrites single ones, so these merges come after the plain
    // setters.
    if (update.selectedToolIds)
        request.MergeFrom(ProjectRequests::tools(projectId, *update.selectedToolIds));
    if (update.selectedSkillIds)
        request.MergeFrom(ProjectRequests::skills(projectId, *update.selectedSkillIds));
    return request;
}

QCoro::Task<llm::UpdateProjectResponse> LlmProjectOperations::updateProject(std::string projectId,
    ProjectUpdate update)
{
    requireChannel(channels_);
    co_return co_await loggedCall("updateProject 失败", projects_.updateProject(updateRequest(projectId, update)));
}

QCoro::Task<llm::ProjectPurgeReport> LlmProjectOperations::deleteProject(std::string projectId,
    std::string requestId, llm::ProjectWorkspaceDisposition disposition)
{
    requireChannel(channels_);
    llm::DeleteProjectRequest request;
    // The id comes from the caller, so a repeated attempt can carry the same one.
    request.set_request_id(std::move(requestId));
    request.set_project_id(std::move(projectId));
    request.set_workspace_disposition(disposition);
    // Set without any check here, so the caller must have obtained the user's consent before
    // calling.
    request.set_confirmed(true);
    auto call = loggedCall("deleteProject 失败", projects_.deleteProject(std::move(request)));
    co_return (co_await call).report();
}

QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> LlmProjectOperations::resolveVoiceInteractionProject(
    std::string expectedSpaceId, std::string providerId, std::string requestId)
{
    requireChannel(channels_);
    llm::ResolveVoiceInteractionProjectRequest request;
    // The three ids are trimmed, so " p1 " is sent as "p1"; ids in the other methods go out as
    // given.
    request.set_request_id(trimmedText(requestId));
    request.set_provider_id(trimmedText(providerId));
    request.set_expected_space_id(trimmedText(expectedSpaceId));
    co_return co_await loggedCall("resolveVoiceInteractionProject 失败",
        projects_.resolveVoiceInteractionProject(std::move(request)));
}

QCoro::Task<llm::ApprovalReviewerCompatibilityStatus> LlmProjectOperations::validateApprovalReviewer(
    std::string providerId)
{
    requireChannel(channels_);
    llm::ValidateApprovalReviewerRequest request;
    request.set_provider_id(trimmedText(providerId));
    auto call = loggedCall("validateApprovalReviewer failed",
        projects_.validateApprovalReviewer(std::move(request), kReviewerTimeout));
    co_return (co_await call).status();
}

QCoro::Task<llm::GetProjectResponse> LlmProjectOperations::getProject(std::string projectId)
{
    requireChannel(channels_);
    llm::GetProjectRequest request;
    request.set_project_id(std::move(projectId));
    co_return co_await loggedCall("getProject 失败", projects_.getProject(std::move(request)));
}

} // namespace tolvane
