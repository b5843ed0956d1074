#pragma once

// The node agent's project inbox service, scripted per test: each method answers from its queue
// in order and keeps the requests it received.

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/inbox.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeProjectInboxService final : public llm::ProjectInboxService::Service {
public:
    ReplyQueue<UnaryReply<llm::ListProjectInboxResponse>> listProjectInbox;
    ReplyQueue<UnaryReply<llm::MarkProjectInboxItemsReadResponse>> markRead;

    std::vector<llm::ListProjectInboxRequest> listings() const;
    std::vector<llm::MarkProjectInboxItemsReadRequest> readMutations() const;

    grpc::Status ListProjectInbox(grpc::ServerContext* context, const llm::ListProjectInboxRequest* request,
        llm::ListProjectInboxResponse* response) override;
    grpc::Status MarkProjectInboxItemsRead(grpc::ServerContext* context,
        const llm::MarkProjectInboxItemsReadRequest* request,
        llm::MarkProjectInboxItemsReadResponse* response) override;

private:
    mutable std::mutex mutex_;
    std::vector<llm::ListProjectInboxRequest> listings_;
    std::vector<llm::MarkProjectInboxItemsReadRequest> readMutations_;
};

} // namespace tolvane::test
