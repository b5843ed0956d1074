#include "features/llm/data/inbox/project_inbox_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ProjectInboxService/") + name;
}

ProjectInboxGrpcService::Timeout orInboxDefault(ProjectInboxGrpcService::Timeout timeout)
{
    return timeout ? timeout : ProjectInboxGrpcService::Timeout(ProjectInboxGrpcService::kCallTimeout);
}

} // namespace

ProjectInboxGrpcService& ProjectInboxGrpcService::instance()
{
    static ProjectInboxGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ListProjectInboxResponse> ProjectInboxGrpcService::listProjectInbox(
    llm::ListProjectInboxRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListProjectInboxRequest, llm::ListProjectInboxResponse>(
        method("ListProjectInbox"), std::move(request), orInboxDefault(timeout));
    co_return co_await callTask;
}

QCoro::Task<llm::MarkProjectInboxItemsReadResponse> ProjectInboxGrpcService::markProjectInboxItemsRead(
    llm::MarkProjectInboxItemsReadRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::MarkProjectInboxItemsReadRequest, llm::MarkProjectInboxItemsReadResponse>(
        method("MarkProjectInboxItemsRead"), std::move(request), orInboxDefault(timeout));
    co_return co_await callTask;
}

QCoro::Task<llm::ListProjectInboxResponse> ProjectInboxGrpcService::listInboxPage(
    ProjectInboxQuery query, std::string pageToken) const
{
    auto task = listProjectInbox(InboxRequests::listPage(query, pageToken));
    co_return co_await task;
}

QCoro::Task<llm::MarkProjectInboxItemsReadResponse> ProjectInboxGrpcService::markItemsRead(
    QString projectId, QStringList itemIds) const
{
    auto task = markProjectInboxItemsRead(InboxRequests::markRead(projectId, itemIds));
    co_return co_await task;
}

} // namespace tolvane
