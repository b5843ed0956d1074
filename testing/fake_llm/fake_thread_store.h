#pragma once

// A stateful stand-in for the node agent's threads: answers the thread service's create, list,
// fork, rename and lifecycle calls from the threads it holds, with versions and request ids as
// the node agent keeps them. A create, fork or lifecycle call that repeats a request id answers
// what the first one did and changes nothing; a stale expected version is refused as a conflict.
//
//   FakeThreadService service;
//   FakeThreadStore store(service);
//   store.add(userThread("t1", "p1"));
//   service.mutateThreadLifecycle.pushFailure(unavailable);   // queued replies still come first
//   ... EXPECT_EQ(store.appliedMutations(), 1);

#include "testing/fake_llm/fake_thread_service.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// An active root user thread at version 1.
llm::Thread userThread(const std::string& threadId, const std::string& projectId, const std::string& title = {});

class FakeThreadStore {
public:
    // Answers the service's thread calls (queued replies still come first).
    explicit FakeThreadStore(FakeThreadService& service);
    // Answers only what its owner hands it (the demo's own thread service).
    FakeThreadStore() = default;

    void add(llm::Thread thread);
    // The stored thread; an empty one when there is none.
    llm::Thread thread(const std::string& threadId) const;
    std::vector<llm::Thread> threads() const;
    // Listings of the project fail in transport until called again with false.
    void refuseListings(const std::string& projectId, bool refused = true);
    // Lifecycle mutations that changed a thread (a repeated request id changes nothing).
    int appliedMutations() const;
    // The thread's first purge leaves a cleanup to retry (a partial report); the next completes.
    void purgePartiallyOnce(const std::string& threadId);

    grpc::Status get(const llm::GetThreadRequest& request, llm::ThreadResponse* reply);
    grpc::Status create(const llm::CreateThreadRequest& request, llm::ThreadResponse* reply);
    grpc::Status list(const llm::ListThreadsRequest& request, llm::ListThreadsResponse* reply);
    // The project's active threads with their sub-threads.
    grpc::Status tree(const llm::ListThreadTreeRequest& request, llm::ListThreadTreeResponse* reply);
    // From the root down to the thread, through parents (or the thread a fork came from).
    grpc::Status ancestry(const llm::GetThreadAncestryRequest& request, llm::GetThreadAncestryResponse* reply);
    grpc::Status fork(const llm::ForkThreadRequest& request, llm::ThreadResponse* reply);
    grpc::Status update(const llm::UpdateThreadRequest& request, llm::ThreadResponse* reply);
    grpc::Status mutate(const llm::MutateThreadLifecycleRequest& request, llm::ThreadResponse* reply);
    // Only a deleted thread is purged; the subtree scope takes its sub-threads along.
    grpc::Status purge(const llm::PurgeThreadRequest& request, llm::PurgeThreadResponse* reply);

private:

    llm::Thread* find(const std::string& threadId);
    llm::Thread& addNew(llm::Thread thread);
    google::protobuf::Timestamp tick();

    mutable std::mutex mutex_;
    std::vector<llm::Thread> threads_;
    std::map<std::string, llm::ThreadResponse> repliesByRequest_;
    std::set<std::string> partialPurges_;
    std::set<std::string> refusedListings_;
    int nextThread_ = 1;
    std::int64_t now_ = 1'700'000'000;
    int appliedMutations_ = 0;
};

} // namespace tolvane::test
