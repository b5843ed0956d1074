#include "features/llm/data/inbox/inbox_pager.h"

namespace tolvane {

ProjectInboxPager::ProjectInboxPager(const ProjectInboxGrpcService& service, ProjectInboxQuery query)
    : service_(service), query_(std::move(query))
{
    InboxRequests::listPage(query_);
}

QCoro::Task<std::optional<llm::ListProjectInboxResponse>> ProjectInboxPager::loadMore()
{
    auto load = pages_.next<llm::ListProjectInboxResponse>(
        [this](const std::string& token) { return service_.listInboxPage(query_, token); });
    auto page = co_await load;
    if (page)
        unreadCount_ = page->unread_count();
    co_return page;
}

} // namespace tolvane
