#include "features/llm/data/inbox/inbox_requests.h"

#include "features/llm/data/common/llm_request_error.h"

#include <QSet>

namespace tolvane {

llm::ListProjectInboxRequest InboxRequests::listPage(const ProjectInboxQuery& query,
    const std::string& pageToken)
{
    const QString projectId = query.projectId.trimmed();
    const bool badKind = query.kind
        && (!llm::ProjectInboxItemKind_IsValid(*query.kind) || *query.kind == llm::PROJECT_INBOX_ITEM_KIND_UNSPECIFIED);
    if (projectId.isEmpty() || badKind)
        throw LlmRequestError(kInvalidQuery);
    llm::ListProjectInboxRequest request;
    request.set_project_id(projectId.toStdString());
    if (query.kind)
        request.add_kinds(*query.kind);
    request.set_unread_only(query.unreadOnly);
    request.set_page_size(kPageSize);
    request.set_page_token(pageToken);
    return request;
}

llm::MarkProjectInboxItemsReadRequest InboxRequests::markRead(const QString& projectId,
    const QStringList& itemIds)
{
    const QString project = projectId.trimmed();
    QStringList cleaned;
    QSet<QString> seen;
    for (const auto& id : itemIds) {
        const QString trimmed = id.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed))
            continue;
        seen.insert(trimmed);
        cleaned.append(trimmed);
    }
    if (project.isEmpty() || cleaned.isEmpty() || cleaned.size() > kMaxReadItems)
        throw LlmRequestError(kInvalidReadMutation);
    llm::MarkProjectInboxItemsReadRequest request;
    request.set_project_id(project.toStdString());
    for (const auto& id : cleaned)
        request.add_item_ids(id.toStdString());
    return request;
}

} // namespace tolvane
