#pragma once

// The thread service of the demo's node agent: thread records with their lifecycle, forks and
// purges in a FakeThreadStore, each thread's history as the runs left it, ratings and clearing,
// and the checkpoints that compacting a thread leaves.
//
//   DemoThreadService threads(store, referenceFiles);
//   threads.records.add(userThread("t1", "p1", "Report"));
//   server.addService(&threads);

#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_llm/demo_reference_files.h"
#include "testing/fake_llm/fake_thread_store.h"

#include "brivanta/facade/llm/threads.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

class DemoThreadService final : public llm::ThreadService::Service {
public:
    DemoThreadService(DemoConversationStore& store, DemoReferenceFiles& referenceFiles)
        : store_(store), referenceFiles_(referenceFiles)
    {
    }

    grpc::Status GetThread(grpc::ServerContext* context, const llm::GetThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status CreateThread(grpc::ServerContext* context, const llm::CreateThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status ListThreads(grpc::ServerContext* context, const llm::ListThreadsRequest* request,
        llm::ListThreadsResponse* response) override;
    grpc::Status ListThreadTree(grpc::ServerContext* context, const llm::ListThreadTreeRequest* request,
        llm::ListThreadTreeResponse* response) override;
    grpc::Status GetThreadAncestry(grpc::ServerContext* context, const llm::GetThreadAncestryRequest* request,
        llm::GetThreadAncestryResponse* response) override;
    grpc::Status ForkThread(grpc::ServerContext* context, const llm::ForkThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status UpdateThread(grpc::ServerContext* context, const llm::UpdateThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status MutateThreadLifecycle(grpc::ServerContext* context, const llm::MutateThreadLifecycleRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status PurgeThread(grpc::ServerContext* context, const llm::PurgeThreadRequest* request,
        llm::PurgeThreadResponse* response) override;
    grpc::Status ListThreadMessages(grpc::ServerContext* context, const llm::ListThreadMessagesRequest* request,
        llm::ListThreadMessagesResponse* response) override;
    grpc::Status RateThreadMessage(grpc::ServerContext* context, const llm::RateThreadMessageRequest* request,
        llm::ThreadMutationResponse* response) override;
    grpc::Status ClearThreadMessages(grpc::ServerContext* context, const llm::ClearThreadMessagesRequest* request,
        llm::ClearThreadMessagesResponse* response) override;

    // A compaction completes at once with a short summary; the thread's checkpoints, newest first.
    grpc::Status CompactThread(grpc::ServerContext* context, const llm::CompactThreadRequest* request,
        llm::ThreadCheckpointResponse* response) override;
    grpc::Status ListThreadCheckpoints(grpc::ServerContext* context, const llm::ListThreadCheckpointsRequest* request,
        llm::ListThreadCheckpointsResponse* response) override;

    // Cited files: where an earlier copy lies, and LAN downloads.
    grpc::Status ResolveThreadReferenceFile(grpc::ServerContext* context,
        const llm::ResolveThreadReferenceFileRequest* request, llm::ResolveThreadReferenceFileResponse* response) override;
    grpc::Status DownloadThreadLANReferenceFile(grpc::ServerContext* context,
        const llm::DownloadThreadLANReferenceFileRequest* request,
        grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer) override;

    FakeThreadStore records;

private:
    // The record as listed: its message count is the history's.
    void counted(llm::Thread& thread) const;

    DemoConversationStore& store_;
    DemoReferenceFiles& referenceFiles_;
    std::mutex checkpointsMutex_;
    std::vector<llm::ThreadCheckpoint> checkpoints_;
};

} // namespace tolvane::test
