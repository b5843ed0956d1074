/*
 * Reads whole listings by following page tokens, for a project's threads and for a thread's
 * messages. Both methods check the id, fill a request with what stays the same on each page, and
 * hand it to the shared page reader with small functions that fetch a page, pick its records and
 * name a record's id.
 */
#include "features/llm/data/threads/thread_grpc_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/common/page_token_listing.h"

#include <QString>

// Reading a project's threads and a thread's messages to the end of their listings.

namespace tolvane {

QCoro::Task<std::vector<llm::Thread>> ThreadGrpcService::listAllThreads(std::string projectId,
    llm::ThreadLifecycleFilter lifecycleFilter) const
{
    // Runs inside the coroutine, so a failure reaches the caller when the task is awaited, not at
    // the call.
    requireNotBlank(projectId, "project id is empty");
    llm::ListThreadsRequest request;
    request.set_project_id(std::move(projectId));
    request.set_page_size(kListingPageSize);
    request.set_include_archived(false);
    request.set_lifecycle_filter(lifecycleFilter);
    // The lambda owns a copy of the request and changes only its token, so the project, page size
    // and filters are identical from page to page. It is `mutable` for that reason. The captured
    // `this` must outlive the task.
    auto listing = readDistinctTokenPages<llm::Thread>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return listThreads(request, kListingPageTimeout);
        },
        [](const llm::ListThreadsResponse& page) -> const auto& { return page.threads(); },
        [](const llm::Thread& thread) -> const auto& { return thread.thread_id(); },
        BlankPageToken::endsListing, {"listThreads", "thread"});
    co_return co_await listing;
}

QCoro::Task<std::vector<llm::Message>> ThreadGrpcService::listAllThreadMessages(std::string threadId) const
{
    requireNotBlank(threadId, "thread id is empty");
    llm::ListThreadMessagesRequest request;
    request.set_thread_id(std::move(threadId));
    request.set_page_size(kListingPageSize);
    // Records are matched by message id here. Unlike the thread listing, no page timeout or
    // listing names are passed, so the defaults apply.
    auto listing = readDistinctTokenPages<llm::Message>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return listThreadMessages(request);
        },
        [](const llm::ListThreadMessagesResponse& page) -> const auto& { return page.messages(); },
        [](const llm::Message& message) -> const auto& { return message.message_id(); },
        BlankPageToken::endsListing);
    co_return co_await listing;
}

} // namespace tolvane
