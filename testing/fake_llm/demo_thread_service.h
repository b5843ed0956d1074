#pragma once

// The thread service of the demo's node agent: its one thread, the thread's history as the runs
// left it, ratings, renaming and clearing.
//
//   DemoThreadService threads(store);
//   server.addService(&threads);

#include "testing/fake_llm/demo_conversation_store.h"

#include "brivanta/facade/llm/threads.grpc.pb.h"

namespace tolvane::test {

class DemoThreadService final : public llm::ThreadService::Service {
public:
    explicit DemoThreadService(DemoConversationStore& store) : store_(store) {}

    grpc::Status GetThread(grpc::ServerContext* context, const llm::GetThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status ListThreads(grpc::ServerContext* context, const llm::ListThreadsRequest* request,
        llm::ListThreadsResponse* response) override;
    grpc::Status ListThreadTree(grpc::ServerContext* context, const llm::ListThreadTreeRequest* request,
        llm::ListThreadTreeResponse* response) override;
    grpc::Status UpdateThread(grpc::ServerContext* context, const llm::UpdateThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status ListThreadMessages(grpc::ServerContext* context, const llm::ListThreadMessagesRequest* request,
        llm::ListThreadMessagesResponse* response) override;
    grpc::Status RateThreadMessage(grpc::ServerContext* context, const llm::RateThreadMessageRequest* request,
        llm::ThreadMutationResponse* response) override;
    grpc::Status ClearThreadMessages(grpc::ServerContext* context, const llm::ClearThreadMessagesRequest* request,
        llm::ClearThreadMessagesResponse* response) override;

private:
    DemoConversationStore& store_;
};

} // namespace tolvane::test
