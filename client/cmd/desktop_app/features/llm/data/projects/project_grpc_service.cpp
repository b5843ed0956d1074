#include "features/llm/data/projects/project_grpc_service.h"

#include "features/llm/data/common/page_token_listing.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ProjectService/") + name;
}

} // namespace

ProjectGrpcService& ProjectGrpcService::instance()
{
    static ProjectGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ListProjectsResponse> ProjectGrpcService::listProjects(
    llm::ListProjectsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListProjectsRequest, llm::ListProjectsResponse>(
        method("ListProjects"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::CreateProjectResponse> ProjectGrpcService::createProject(
    llm::CreateProjectRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::CreateProjectRequest, llm::CreateProjectResponse>(
        method("CreateProject"), std::move(request), &llm::CreateProjectResponse::has_project, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> ProjectGrpcService::resolveVoiceInteractionProject(
    llm::ResolveVoiceInteractionProjectRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::ResolveVoiceInteractionProjectRequest, llm::ResolveVoiceInteractionProjectResponse>(
        method("ResolveVoiceInteractionProject"), std::move(request), &llm::ResolveVoiceInteractionProjectResponse::has_project, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GetProjectResponse> ProjectGrpcService::getProject(
    llm::GetProjectRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::GetProjectRequest, llm::GetProjectResponse>(
        method("GetProject"), std::move(request), &llm::GetProjectResponse::has_project, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::UpdateProjectResponse> ProjectGrpcService::updateProject(
    llm::UpdateProjectRequest request, Timeout timeout) const
{
    // The saved project may come back or not: callers apply what they sent when it does not.
    auto callTask = callChecked<llm::UpdateProjectRequest, llm::UpdateProjectResponse>(
        method("UpdateProject"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::DeleteProjectResponse> ProjectGrpcService::deleteProject(
    llm::DeleteProjectRequest request, Timeout timeout) const
{
    auto callTask = callKeepingPayload<llm::DeleteProjectRequest, llm::DeleteProjectResponse>(
        method("DeleteProject"), std::move(request), &llm::DeleteProjectResponse::has_report, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ValidateApprovalReviewerResponse> ProjectGrpcService::validateApprovalReviewer(
    llm::ValidateApprovalReviewerRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ValidateApprovalReviewerRequest, llm::ValidateApprovalReviewerResponse>(
        method("ValidateApprovalReviewer"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GetProjectConceptGraphResponse> ProjectGrpcService::getProjectConceptGraph(
    llm::GetProjectConceptGraphRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::GetProjectConceptGraphRequest, llm::GetProjectConceptGraphResponse>(
        method("GetProjectConceptGraph"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListProjectMemoriesResponse> ProjectGrpcService::listProjectMemories(
    llm::ListProjectMemoriesRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListProjectMemoriesRequest, llm::ListProjectMemoriesResponse>(
        method("ListProjectMemories"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::RebuildProjectMemoryIndexResponse> ProjectGrpcService::rebuildProjectMemoryIndex(
    llm::RebuildProjectMemoryIndexRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::RebuildProjectMemoryIndexRequest, llm::RebuildProjectMemoryIndexResponse>(
        method("RebuildProjectMemoryIndex"), std::move(request), &llm::RebuildProjectMemoryIndexResponse::has_report, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::SetProjectMemoryTrustResponse> ProjectGrpcService::setProjectMemoryTrust(
    llm::SetProjectMemoryTrustRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::SetProjectMemoryTrustRequest, llm::SetProjectMemoryTrustResponse>(
        method("SetProjectMemoryTrust"), std::move(request), &llm::SetProjectMemoryTrustResponse::has_memory, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::RevokeProjectMemoryResponse> ProjectGrpcService::revokeProjectMemory(
    llm::RevokeProjectMemoryRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::RevokeProjectMemoryRequest, llm::RevokeProjectMemoryResponse>(
        method("RevokeProjectMemory"), std::move(request), &llm::RevokeProjectMemoryResponse::has_memory, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::CorrectProjectMemoryResponse> ProjectGrpcService::correctProjectMemory(
    llm::CorrectProjectMemoryRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::CorrectProjectMemoryRequest, llm::CorrectProjectMemoryResponse>(
        method("CorrectProjectMemory"), std::move(request), timeout);
    auto response = co_await callTask;
    // A correction stands only with both the revoked and the corrected item.
    if (!response.has_revoked_memory() || !response.has_corrected_memory())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::ForgetProjectMemoryResponse> ProjectGrpcService::forgetProjectMemory(
    llm::ForgetProjectMemoryRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ForgetProjectMemoryRequest, llm::ForgetProjectMemoryResponse>(
        method("ForgetProjectMemory"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::PreviewProjectMemoryImportResponse> ProjectGrpcService::previewProjectMemoryImport(
    llm::PreviewProjectMemoryImportRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::PreviewProjectMemoryImportRequest, llm::PreviewProjectMemoryImportResponse>(
        method("PreviewProjectMemoryImport"), std::move(request), &llm::PreviewProjectMemoryImportResponse::has_plan, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ImportProjectMemoriesResponse> ProjectGrpcService::importProjectMemories(
    llm::ImportProjectMemoriesRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::ImportProjectMemoriesRequest, llm::ImportProjectMemoriesResponse>(
        method("ImportProjectMemories"), std::move(request), &llm::ImportProjectMemoriesResponse::has_applied_plan, timeout);
    co_return co_await callTask;
}

QCoro::Task<std::vector<llm::Project>> ProjectGrpcService::listAllProjects() const
{
    llm::ListProjectsRequest request;
    request.set_page_size(kProjectPageSize);
    request.set_include_archived(false);
    auto listing = readDistinctTokenPages<llm::Project>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return listProjects(request);
        },
        [](const llm::ListProjectsResponse& page) -> const auto& { return page.projects(); },
        [](const llm::Project& project) -> const auto& { return project.project_id(); },
        BlankPageToken::endsListing);
    co_return co_await listing;
}

} // namespace tolvane
