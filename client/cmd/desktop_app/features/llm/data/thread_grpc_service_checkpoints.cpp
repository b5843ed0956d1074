#include "features/llm/data/thread_grpc_service.h"

#include "features/llm/data/page_token_guard.h"
#include "features/llm/data/thread_checkpoint_requests.h"

#include <QString>

// Reading a thread's checkpoints page by page.

namespace tolvane {

namespace {

// A token of white space only ends a thread service listing like an empty one.
std::string listingToken(const std::string& token)
{
    return QString::fromStdString(token).trimmed().isEmpty() ? std::string() : token;
}

} // namespace

QCoro::Task<std::vector<llm::ThreadCheckpoint>> ThreadGrpcService::listAllThreadCheckpoints(
    std::string threadId) const
{
    std::vector<llm::ThreadCheckpoint> checkpoints;
    PageTokenGuard tokens;
    std::string pageToken;
    for (;;) {
        auto call = listThreadCheckpoints(ThreadCheckpointRequests::listPage(threadId, pageToken));
        const auto page = co_await call;
        checkpoints.insert(checkpoints.end(), page.checkpoints().begin(), page.checkpoints().end());
        pageToken = listingToken(page.next_page_token());
        if (!tokens.advance(pageToken))
            break;
    }
    co_return checkpoints;
}

} // namespace tolvane
