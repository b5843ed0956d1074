#pragma once

// The node agent's project inbox service, scripted per test: each method answers from its queue
// in order and keeps the requests it received. With items held (holdItems) and no listing
// queued, listings page through them as the node agent would: by the request's kinds, unread
// filter, page size and token, and read marks change what is held.

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/inbox.grpc.pb.h"

#include <mutex>
#include <optional>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeProjectInboxService final : public llm::ProjectInboxService::Service {
public:
    ReplyQueue<UnaryReply<llm::ListProjectInboxResponse>> listProjectInbox;
    ReplyQueue<UnaryReply<llm::MarkProjectInboxItemsReadResponse>> markRead;

    // The inbox the unscripted calls answer from.
    void holdItems(std::vector<llm::ProjectInboxItem> items);

    std::vector<llm::ListProjectInboxRequest> listings() const;
    std::vector<llm::MarkProjectInboxItemsReadRequest> readMutations() const;

    grpc::Status ListProjectInbox(grpc::ServerContext* context, const llm::ListProjectInboxRequest* request,
        llm::ListProjectInboxResponse* response) override;
    grpc::Status MarkProjectInboxItemsRead(grpc::ServerContext* context,
        const llm::MarkProjectInboxItemsReadRequest* request,
        llm::MarkProjectInboxItemsReadResponse* response) override;

private:
    llm::ListProjectInboxResponse pageOfHeld(const llm::ListProjectInboxRequest& request) const;
    llm::MarkProjectInboxItemsReadResponse markHeld(const llm::MarkProjectInboxItemsReadRequest& request);

    mutable std::mutex mutex_;
    std::optional<std::vector<llm::ProjectInboxItem>> held_;
    std::vector<llm::ListProjectInboxRequest> listings_;
    std::vector<llm::MarkProjectInboxItemsReadRequest> readMutations_;
};

} // namespace tolvane::test
