/*
 * Collects a thread's checkpoints into one vector by asking for page after page until a blank page
 * token comes back.
 */
#include "features/llm/data/threads/thread_grpc_service.h"

#include "features/llm/data/common/page_token_listing.h"
#include "features/llm/data/threads/thread_checkpoint_requests.h"

// Reading a thread's checkpoints page by page.

namespace tolvane {

QCoro::Task<std::vector<llm::ThreadCheckpoint>> ThreadGrpcService::listAllThreadCheckpoints(
    std::string threadId) const
{
    // The lambda holds a plain `this`, so the service must outlive the returned task. The thread
    // id is copied in because each further page needs it again.
    auto listing = readTokenPages<llm::ThreadCheckpoint>(
        [this, threadId](const std::string& token) {
            return listThreadCheckpoints(ThreadCheckpointRequests::listPage(threadId, token), kListingPageTimeout);
        },
        [](const llm::ListThreadCheckpointsResponse& page) -> const auto& { return page.checkpoints(); },
        BlankPageToken::endsListing, {"listThreadCheckpoints", "checkpoint"});
    co_return co_await listing;
}

} // namespace tolvane
