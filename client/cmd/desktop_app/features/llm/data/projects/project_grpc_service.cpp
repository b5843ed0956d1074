/*
 * Defines the project calls, most of them generated from the table in the header, and a listing
 * that joins all pages. updateProject and correctProjectMemory are written by hand because their
 * replies need other handling than a table row gives. listAllProjects builds on the generated
 * listProjects.
 */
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

// Binds the class and the path builder to each table row, so method() must be defined above. The
// header declares from the same table, which keeps declarations and definitions in step.
#define TOLVANE_DEFINE_PROJECT_CALL(...) TOLVANE_LLM_DEFINE_CALL(ProjectGrpcService, method, __VA_ARGS__)
TOLVANE_PROJECT_CALLS(TOLVANE_DEFINE_PROJECT_CALL)
#undef TOLVANE_DEFINE_PROJECT_CALL

QCoro::Task<llm::UpdateProjectResponse> ProjectGrpcService::updateProject(
    llm::UpdateProjectRequest request, Timeout timeout) const
{
    // The saved project may come back or not: callers apply what they sent when it does not.
    auto callTask = callChecked<llm::UpdateProjectRequest, llm::UpdateProjectResponse>(
        method("UpdateProject"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::CorrectProjectMemoryResponse> ProjectGrpcService::correctProjectMemory(
    llm::CorrectProjectMemoryRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::CorrectProjectMemoryRequest, llm::CorrectProjectMemoryResponse>(
        method("CorrectProjectMemory"), std::move(request), timeout);
    // The reply is held in a variable because it must be checked before it is returned; one with
    // only the revoked item fails.
    auto response = co_await callTask;
    // A correction stands only with both the revoked and the corrected item.
    if (!response.has_revoked_memory() || !response.has_corrected_memory())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<std::vector<llm::Project>> ProjectGrpcService::listAllProjects() const
{
    llm::ListProjectsRequest request;
    request.set_page_size(kProjectPageSize);
    request.set_include_archived(false);
    // Each fetch changes only the token in the lambda's own request. With 120 projects, the pages
    // hold 50, 50 and 20.
    auto listing = readDistinctTokenPages<llm::Project>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            // Passes a copy, so page size and archive filter survive for the next page, and the
            // default timeout applies per page.
            return listProjects(request);
        },
        [](const llm::ListProjectsResponse& page) -> const auto& { return page.projects(); },
        [](const llm::Project& project) -> const auto& { return project.project_id(); },
        BlankPageToken::endsListing);
    co_return co_await listing;
}

} // namespace tolvane
