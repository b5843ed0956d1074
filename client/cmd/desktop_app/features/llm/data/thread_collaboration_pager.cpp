/*
 * Walks a thread's collaboration listing one page per loadMore() call, carrying the page token
 * from each reply into the next request. The token, the finished flag and the watch cursor change
 * only after a reply has arrived, so a failed call can be repeated for the same page. The pager
 * must outlive a pending loadMore(), which writes members after the await.
 */
#include "features/llm/data/thread_collaboration_pager.h"

#include "features/llm/data/thread_collaboration_reading.h"

#include <QString>

namespace tolvane {

ThreadCollaborationPager::ThreadCollaborationPager(const ThreadGrpcService& service,
    std::string threadId, ThreadCollaborationFilter filter)
    : service_(service), threadId_(std::move(threadId)), filter_(filter)
{
    // The result is dropped on purpose: if the builder rejects the thread id or filter, the
    // exception leaves the constructor instead of the first loadMore().
    ThreadCollaborationRequests::listPage(threadId_, filter_);
}

QCoro::Task<std::optional<llm::ListThreadCollaborationResponse>> ThreadCollaborationPager::loadMore()
{
    if (!hasMore())
        co_return std::nullopt;
    loading_ = true;
    llm::ListThreadCollaborationResponse page;
    std::string token;
    try {
        auto call = service_.listThreadCollaboration(
            ThreadCollaborationRequests::listPage(threadId_, filter_, nextPageToken_));
        page = co_await call;
        loading_ = false;
        // Set before the token is examined, so an exception from there leaves the pager finished.
        // A failed call throws earlier and leaves the flag as it was.
        finished_ = true;
        const QString next = QString::fromStdString(page.next_page_token());
        // A token of white space only counts as the end of the listing, like an empty one.
        token = next.trimmed().isEmpty() ? std::string() : page.next_page_token();
        finished_ = !tokens_.advance(token);
    } catch (...) {
        loading_ = false;
        throw;
    }
    nextPageToken_ = token;
    // Taken only while unset: once a page has given a cursor, later pages do not move it.
    if (!watchCursor_)
        watchCursor_ = ThreadCollaborationReading::highestActivity(page.messages());
    co_return page;
}

} // namespace tolvane
