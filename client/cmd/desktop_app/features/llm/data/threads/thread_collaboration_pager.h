#pragma once

// The agent messages of one thread, a page of 20 at a time as the user asks for more. After the
// first page, the highest activity position it shows is where a live watch starts. A token of
// white space ends the listing like an empty one; a repeated token fails it.

#include "features/llm/data/common/page_token_listing.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

class ThreadCollaborationPager {
public:
    // Throws LlmRequestError for a blank thread or an unspecified direction. `service` must
    // outlive the pager, and the pager every load it started. Each page is asked for with
    // `timeout`, or the service's own deadline without one.
    ThreadCollaborationPager(const ThreadGrpcService& service, std::string threadId,
        ThreadCollaborationFilter filter = {}, std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    bool hasMore() const { return pages_.hasMore(); }
    // The next page; nothing (and no call) once the listing is finished or while a page loads.
    QCoro::Task<std::optional<llm::ListThreadCollaborationResponse>> loadMore();
    // The watch cursor taken from the first page; nothing before it arrived.
    std::optional<std::int64_t> watchCursor() const { return watchCursor_; }

private:
    const ThreadGrpcService& service_;
    std::string threadId_;
    ThreadCollaborationFilter filter_;
    std::optional<std::chrono::milliseconds> timeout_;
    PageTokenCursor pages_{BlankPageToken::endsListing};
    std::optional<std::int64_t> watchCursor_;
};

} // namespace tolvane
