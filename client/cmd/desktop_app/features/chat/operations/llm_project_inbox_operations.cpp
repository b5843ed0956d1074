/*
 * Hands out pagers over the inbox and marks items as read, returning the unread count from the
 * reply.
 */
#include "features/chat/operations/llm_project_inbox_operations.h"

#include "features/chat/operations/operation_calls.h"

namespace tolvane {

LlmProjectInboxOperations::LlmProjectInboxOperations(const ChannelProvider& channels)
    : channels_(channels), inbox_(channels)
{
}

std::shared_ptr<ProjectInboxPager> LlmProjectInboxOperations::inboxPages(ProjectInboxQuery query)
{
    // No channel check is made here, as this is a plain function that only builds the pager.
    return std::make_shared<ProjectInboxPager>(inbox_, std::move(query));
}

QCoro::Task<std::int32_t> LlmProjectInboxOperations::markProjectInboxItemsRead(QStringList itemIds, QString projectId)
{
    requireChannel(channels_);
    // The service takes the project first, the reverse of this method's order.
    auto call = inbox_.markItemsRead(std::move(projectId), std::move(itemIds));
    co_return (co_await call).unread_count();
}

} // namespace tolvane
