/*
 * Pages through the project inbox: loadMore sends the stored query with the token of the last
 * accepted page. The token and unread count move on only once a page is accepted, so a failed call
 * leaves both as they were.
 */
#include "features/llm/data/inbox_pager.h"

namespace tolvane {

ProjectInboxPager::ProjectInboxPager(const ProjectInboxGrpcService& service, ProjectInboxQuery query)
    : service_(service), query_(std::move(query))
{
    // The result is dropped; an exception thrown here fails the construction, before loadMore can
    // run.
    InboxRequests::listPage(query_);
}

QCoro::Task<std::optional<llm::ListProjectInboxResponse>> ProjectInboxPager::loadMore()
{
    if (!hasMore())
        co_return std::nullopt;
    loading_ = true;
    llm::ListProjectInboxResponse page;
    try {
        auto task = service_.listInboxPage(query_, nextPageToken_);
        page = co_await task;
        loading_ = false;
        // A broken listing is not continued: its tokens can no longer be trusted.
        finished_ = true;
        const bool more = tokens_.advance(page.next_page_token());
        finished_ = !more;
    } catch (...) {
        loading_ = false;
        throw;
    }
    nextPageToken_ = page.next_page_token();
    unreadCount_ = page.unread_count();
    co_return page;
}

} // namespace tolvane
