#include "features/chat/operations/llm_project_inbox_operations.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/inbox/inbox_requests.h"


#include <algorithm>

namespace tolvane {


LlmProjectInboxOperations::LlmProjectInboxOperations(const ChannelProvider& channels)
    : channels_(channels), inbox_(channels)
{
}

QCoro::Task<ProjectInboxPage> LlmProjectInboxOperations::listProjectInbox(
    std::vector<llm::ProjectInboxItemKind> kinds, std::string pageToken, QString projectId, bool unreadOnly)
{
    requireChannel(channels_);
    refuseUnless(std::ranges::none_of(kinds, [](auto kind) { return kind == llm::PROJECT_INBOX_ITEM_KIND_UNSPECIFIED; }),
        InboxRequests::kInvalidQuery);
    auto request = InboxRequests::listPage({projectId, std::nullopt, unreadOnly}, pageToken);
    for (const auto kind : kinds)
        request.add_kinds(kind);
    auto call = inbox_.listProjectInbox(std::move(request));
    const auto reply = co_await call;
    co_return ProjectInboxPage{{reply.items().begin(), reply.items().end()}, reply.next_page_token(),
        reply.unread_count()};
}

QCoro::Task<std::int32_t> LlmProjectInboxOperations::markProjectInboxItemsRead(QStringList itemIds, QString projectId)
{
    requireChannel(channels_);
    auto call = inbox_.markItemsRead(std::move(projectId), std::move(itemIds));
    co_return (co_await call).unread_count();
}

} // namespace tolvane
