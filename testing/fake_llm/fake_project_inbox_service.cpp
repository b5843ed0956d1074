/*
 * Serves the project inbox in two ways: from scripted reply queues, or from a list of items held
 * in memory. Both RPC handlers record the request first, then choose their source under the same
 * lock: held items are used only when some are set and that method's queue has nothing scripted.
 * Marking items read changes the held list, so a later listing sees the new read status and unread
 * count. mutex_ guards the held items and both request logs, because gRPC handlers and the test
 * run on different threads.
 */
#include "testing/fake_llm/fake_project_inbox_service.h"

#include <algorithm>
#include <string>

namespace tolvane::test {

// Returns a copy made under the lock, so the test can walk it while handlers go on appending.
std::vector<llm::ListProjectInboxRequest> FakeProjectInboxService::listings() const
{
    std::lock_guard lock(mutex_);
    return listings_;
}

std::vector<llm::MarkProjectInboxItemsReadRequest> FakeProjectInboxService::readMutations() const
{
    std::lock_guard lock(mutex_);
    return readMutations_;
}

// Replaces the whole inbox and drops earlier read marks. An empty vector still counts as held:
// listings then answer with an empty page instead of turning to the queue.
void FakeProjectInboxService::holdItems(std::vector<llm::ProjectInboxItem> items)
{
    std::lock_guard lock(mutex_);
    held_ = std::move(items);
}

// The token is the offset of the page's first match.
llm::ListProjectInboxResponse FakeProjectInboxService::pageOfHeld(const llm::ListProjectInboxRequest& request) const
{
    // The pointers refer into held_, so they are valid only while the caller keeps mutex_ locked.
    // The caller must also have checked that held_ has a value. This method does not lock, since
    // std::mutex cannot be taken twice by one thread.
    std::vector<const llm::ProjectInboxItem*> matches;
    int unread = 0;
    for (const auto& item : *held_) {
        const bool kindMatches = request.kinds().empty()
            || std::find(request.kinds().begin(), request.kinds().end(), item.kind()) != request.kinds().end();
        // Every status other than READ counts as unread, including an unset one.
        const bool isUnread = item.read_status() != llm::PROJECT_INBOX_READ_STATUS_READ;
        if (!kindMatches || (request.unread_only() && !isUnread))
            continue;
        matches.push_back(&item);
        unread += isUnread ? 1 : 0;
    }
    // With five matches and a page size of 2, token "2" gives start 2 and end 4, so items 2 and 3
    // are sent with next token "4". Token "4" then sends the last item and an empty token, which
    // ends the paging. A token that is not a number makes std::stoul throw.
    const std::size_t start = request.page_token().empty() ? 0 : std::stoul(request.page_token());
    const std::size_t end = std::min(matches.size(), start + static_cast<std::size_t>(request.page_size()));
    llm::ListProjectInboxResponse page;
    page.set_success(true);
    for (std::size_t i = start; i < end; ++i)
        *page.add_items() = *matches[i];
    page.set_next_page_token(end < matches.size() ? std::to_string(end) : std::string());
    // Both counts cover all matches of the filter, not just this page.
    page.set_total_count(static_cast<int>(matches.size()));
    page.set_unread_count(unread);
    return page;
}

// Walks the held items rather than the requested ids, so a repeated id counts once and an unknown
// id is ignored. With A and C unread and B read, a request for A and B gives marked 1 and unread
// 1. The caller must hold mutex_ and have checked held_.
llm::MarkProjectInboxItemsReadResponse FakeProjectInboxService::markHeld(const llm::MarkProjectInboxItemsReadRequest& request)
{
    int unread = 0;
    int marked = 0;
    for (auto& item : *held_) {
        // Read before the status changes; otherwise no item would count as newly marked.
        const bool wasUnread = item.read_status() != llm::PROJECT_INBOX_READ_STATUS_READ;
        if (std::find(request.item_ids().begin(), request.item_ids().end(), item.item_id()) != request.item_ids().end()) {
            item.set_read_status(llm::PROJECT_INBOX_READ_STATUS_READ);
            marked += wasUnread ? 1 : 0;
        }
        unread += item.read_status() != llm::PROJECT_INBOX_READ_STATUS_READ ? 1 : 0;
    }
    llm::MarkProjectInboxItemsReadResponse reply;
    reply.set_success(true);
    reply.set_marked_count(marked);
    reply.set_unread_count(unread);
    return reply;
}

grpc::Status FakeProjectInboxService::ListProjectInbox(grpc::ServerContext* context,
    const llm::ListProjectInboxRequest* request, llm::ListProjectInboxResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        listings_.push_back(*request);
        // A queued reply takes precedence over the held items, so a test can script one odd
        // listing and then fall back to the inbox.
        if (held_ && !listProjectInbox.scripted()) {
            *response = pageOfHeld(*request);
            return grpc::Status::OK;
        }
    }
    // Reached with the lock released, so listings() does not wait while the reply is being given.
    return listProjectInbox.next().answer(context, response);
}

grpc::Status FakeProjectInboxService::MarkProjectInboxItemsRead(grpc::ServerContext* context,
    const llm::MarkProjectInboxItemsReadRequest* request, llm::MarkProjectInboxItemsReadResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        readMutations_.push_back(*request);
        if (held_ && !markRead.scripted()) {
            *response = markHeld(*request);
            return grpc::Status::OK;
        }
    }
    // A scripted reply leaves the held items as they were, even if it reports some as marked.
    return markRead.next().answer(context, response);
}

} // namespace tolvane::test
