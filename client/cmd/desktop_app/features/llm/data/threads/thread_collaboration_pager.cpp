/*
 * Loads one thread's agent messages page by page: the page cursor supplies the token, the stored
 * filter shapes each request, and the first page fixes where a watch starts.
 */
#include "features/llm/data/threads/thread_collaboration_pager.h"

#include "features/llm/data/threads/thread_collaboration_reading.h"

namespace tolvane {

ThreadCollaborationPager::ThreadCollaborationPager(const ThreadGrpcService& service,
    std::string threadId, ThreadCollaborationFilter filter, std::optional<std::chrono::milliseconds> timeout)
    : service_(service), threadId_(std::move(threadId)), filter_(filter), timeout_(timeout)
{
    // The result is dropped; building it makes bad arguments throw here, not in the first load.
    ThreadCollaborationRequests::listPage(threadId_, filter_);
}

QCoro::Task<std::optional<llm::ListThreadCollaborationResponse>> ThreadCollaborationPager::loadMore()
{
    auto load = pages_.next<llm::ListThreadCollaborationResponse>([this](const std::string& token) {
        return service_.listThreadCollaboration(ThreadCollaborationRequests::listPage(threadId_, filter_, token), timeout_);
    });
    auto page = co_await load;
    // An empty first page sets 0, and later pages change nothing.
    if (page && !watchCursor_)
        watchCursor_ = ThreadCollaborationReading::highestActivity(page->messages());
    co_return page;
}

} // namespace tolvane
