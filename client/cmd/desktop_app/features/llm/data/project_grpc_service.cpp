/*
 * Wraps each ProjectService call of the node agent in a coroutine that names the remote method,
 * passes on the request and timeout, and returns the reply message. Calls go through callChecked,
 * except deletion, which uses callKeepingPayload. The methods are const and keep nothing between
 * calls, so the order in which projects and memories are read or changed is the caller's concern.
 * Paging and the presence of records in a reply are left to the caller as well.
 */
#include "features/llm/data/project_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // Builds the full gRPC path: "GetProject" becomes
    // "/brivanta.facade.llm.ProjectService/GetProject". The compiler cannot check the name, so a
    // misspelt one fails only when the call is made.
    return std::string("/brivanta.facade.llm.ProjectService/") + name;
}

} // namespace

ProjectGrpcService& ProjectGrpcService::instance()
{
    // Created on first use; C++ guarantees that concurrent first calls construct it only once.
    static ProjectGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is taken by value here and in the methods below, so the coroutine frame owns it
// while the call is suspended and the caller's object may go away. The reply is one page of the
// listing.
QCoro::Task<llm::ListProjectsResponse> ProjectGrpcService::listProjects(
    llm::ListProjectsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListProjectsRequest, llm::ListProjectsResponse>(
        method("ListProjects"), std::move(request), timeout);
}

QCoro::Task<llm::CreateProjectResponse> ProjectGrpcService::createProject(
    llm::CreateProjectRequest request, Timeout timeout) const
{
    // No presence check is passed along, so test has_project before using the project: protobuf
    // reads an unset message field as an empty default.
    co_return co_await callChecked<llm::CreateProjectRequest, llm::CreateProjectResponse>(
        method("CreateProject"), std::move(request), timeout);
}

QCoro::Task<llm::ResolveVoiceInteractionProjectResponse> ProjectGrpcService::resolveVoiceInteractionProject(
    llm::ResolveVoiceInteractionProjectRequest request, Timeout timeout) const
{
    // This reply carries its project as an optional message too, so the same has_project test
    // applies.
    co_return co_await callChecked<llm::ResolveVoiceInteractionProjectRequest, llm::ResolveVoiceInteractionProjectResponse>(
        method("ResolveVoiceInteractionProject"), std::move(request), timeout);
}

QCoro::Task<llm::GetProjectResponse> ProjectGrpcService::getProject(
    llm::GetProjectRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetProjectRequest, llm::GetProjectResponse>(
        method("GetProject"), std::move(request), timeout);
}

QCoro::Task<llm::UpdateProjectResponse> ProjectGrpcService::updateProject(
    llm::UpdateProjectRequest request, Timeout timeout) const
{
    // The reply may lack the saved project, in which case the caller has only the values it sent.
    co_return co_await callChecked<llm::UpdateProjectRequest, llm::UpdateProjectResponse>(
        method("UpdateProject"), std::move(request), timeout);
}

QCoro::Task<llm::DeleteProjectResponse> ProjectGrpcService::deleteProject(
    llm::DeleteProjectRequest request, Timeout timeout) const
{
    // The has_report accessor is handed over so that the helper can recognise a reply that carries
    // a deletion report. Pass the accessor of this reply type, as the member pointer is bound to
    // it.
    co_return co_await callKeepingPayload<llm::DeleteProjectRequest, llm::DeleteProjectResponse>(
        method("DeleteProject"), std::move(request), &llm::DeleteProjectResponse::has_report, timeout);
}

QCoro::Task<llm::ValidateApprovalReviewerResponse> ProjectGrpcService::validateApprovalReviewer(
    llm::ValidateApprovalReviewerRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ValidateApprovalReviewerRequest, llm::ValidateApprovalReviewerResponse>(
        method("ValidateApprovalReviewer"), std::move(request), timeout);
}

QCoro::Task<llm::GetProjectConceptGraphResponse> ProjectGrpcService::getProjectConceptGraph(
    llm::GetProjectConceptGraphRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetProjectConceptGraphRequest, llm::GetProjectConceptGraphResponse>(
        method("GetProjectConceptGraph"), std::move(request), timeout);
}

QCoro::Task<llm::ListProjectMemoriesResponse> ProjectGrpcService::listProjectMemories(
    llm::ListProjectMemoriesRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListProjectMemoriesRequest, llm::ListProjectMemoriesResponse>(
        method("ListProjectMemories"), std::move(request), timeout);
}

QCoro::Task<llm::RebuildProjectMemoryIndexResponse> ProjectGrpcService::rebuildProjectMemoryIndex(
    llm::RebuildProjectMemoryIndexRequest request, Timeout timeout) const
{
    // The outcome of the rebuild is in the reply's report; check has_report before reading it.
    co_return co_await callChecked<llm::RebuildProjectMemoryIndexRequest, llm::RebuildProjectMemoryIndexResponse>(
        method("RebuildProjectMemoryIndex"), std::move(request), timeout);
}

QCoro::Task<llm::SetProjectMemoryTrustResponse> ProjectGrpcService::setProjectMemoryTrust(
    llm::SetProjectMemoryTrustRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::SetProjectMemoryTrustRequest, llm::SetProjectMemoryTrustResponse>(
        method("SetProjectMemoryTrust"), std::move(request), timeout);
}

QCoro::Task<llm::RevokeProjectMemoryResponse> ProjectGrpcService::revokeProjectMemory(
    llm::RevokeProjectMemoryRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::RevokeProjectMemoryRequest, llm::RevokeProjectMemoryResponse>(
        method("RevokeProjectMemory"), std::move(request), timeout);
}

QCoro::Task<llm::CorrectProjectMemoryResponse> ProjectGrpcService::correctProjectMemory(
    llm::CorrectProjectMemoryRequest request, Timeout timeout) const
{
    // A correction involves two items, the revoked memory and the corrected one. This method
    // checks for neither, so the caller must look at both.
    co_return co_await callChecked<llm::CorrectProjectMemoryRequest, llm::CorrectProjectMemoryResponse>(
        method("CorrectProjectMemory"), std::move(request), timeout);
}

QCoro::Task<llm::ForgetProjectMemoryResponse> ProjectGrpcService::forgetProjectMemory(
    llm::ForgetProjectMemoryRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ForgetProjectMemoryRequest, llm::ForgetProjectMemoryResponse>(
        method("ForgetProjectMemory"), std::move(request), timeout);
}

QCoro::Task<llm::PreviewProjectMemoryImportResponse> ProjectGrpcService::previewProjectMemoryImport(
    llm::PreviewProjectMemoryImportRequest request, Timeout timeout) const
{
    // The reply holds the import plan. Nothing here remembers it for importProjectMemories.
    co_return co_await callChecked<llm::PreviewProjectMemoryImportRequest, llm::PreviewProjectMemoryImportResponse>(
        method("PreviewProjectMemoryImport"), std::move(request), timeout);
}

QCoro::Task<llm::ImportProjectMemoriesResponse> ProjectGrpcService::importProjectMemories(
    llm::ImportProjectMemoriesRequest request, Timeout timeout) const
{
    // Runs independently of any earlier preview; what was applied is told by applied_plan in the
    // reply.
    co_return co_await callChecked<llm::ImportProjectMemoriesRequest, llm::ImportProjectMemoriesResponse>(
        method("ImportProjectMemories"), std::move(request), timeout);
}

} // namespace tolvane
