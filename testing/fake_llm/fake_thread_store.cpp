/*
 * Keeps threads in one vector and answers the thread calls from it, so what one call changes the
 * next one sees. The constructor hooks handlers into a FakeThreadService; a default-built store is
 * called directly. Each public method takes mutex_ for its whole body, while find, addNew and tick
 * expect it to be held already. Create, fork and mutate look up the request id in
 * repliesByRequest_ first and save their reply there on success; update, mutate and purge compare
 * the expected version before changing anything. Refusals travel inside an OK reply, except
 * refused listings, which fail as a transport error.
 */
#include "testing/fake_llm/fake_thread_store.h"

#include <algorithm>

namespace tolvane::test {

namespace common = brivanta::client::common;

namespace {

// The call itself succeeds at the gRPC level and the refusal sits in the reply's success flag and
// error. It is a template because the reply types differ but share these fields.
template <class Reply>
grpc::Status refuse(Reply* reply, common::ErrorCode code, const std::string& message)
{
    reply->set_success(false);
    reply->mutable_error()->set_code(code);
    reply->mutable_error()->set_message(message);
    return grpc::Status::OK;
}

// Copies the thread into the reply, so a reply saved for a repeated request id keeps showing the
// thread as it was then.
grpc::Status answer(llm::ThreadResponse* reply, const llm::Thread& thread)
{
    reply->set_success(true);
    *reply->mutable_thread() = thread;
    return grpc::Status::OK;
}

// Any filter other than the three named ones, an unset one included, lists active threads only.
// For example, an archived thread shows under ALL and ARCHIVED but not under the default.
bool listedUnder(llm::ThreadLifecycleFilter filter, llm::ThreadLifecycleState state)
{
    switch (filter) {
    case llm::THREAD_LIFECYCLE_FILTER_ALL:
        return true;
    case llm::THREAD_LIFECYCLE_FILTER_ARCHIVED:
        return state == llm::THREAD_LIFECYCLE_STATE_ARCHIVED;
    case llm::THREAD_LIFECYCLE_FILTER_DELETED:
        return state == llm::THREAD_LIFECYCLE_STATE_DELETED;
    default:
        return state == llm::THREAD_LIFECYCLE_STATE_ACTIVE;
    }
}

} // namespace

// The thread is its own root and starts at version 1, so the first update or lifecycle call on it
// must expect version 1. No timestamps are set here; addNew does that for threads the store
// creates itself.
llm::Thread userThread(const std::string& threadId, const std::string& projectId, const std::string& title)
{
    llm::Thread thread;
    thread.set_thread_id(threadId);
    thread.set_project_id(projectId);
    thread.set_root_thread_id(threadId);
    thread.set_title(title);
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    // A task at rest, as the node agent lists one: the task list names a thread without a status
    // "unknown".
    thread.set_status(llm::THREAD_STATUS_IDLE);
    thread.set_version(1);
    return thread;
}

// The handlers capture a bare this, so the store must stay alive and at the same address for as
// long as the service may call them. get is not hooked up here and answers direct calls only.
FakeThreadStore::FakeThreadStore(FakeThreadService& service)
{
    service.createThread.answerWith([this](const auto& request, auto* reply) { return create(request, reply); });
    service.listThreads.answerWith([this](const auto& request, auto* reply) { return list(request, reply); });
    service.forkThread.answerWith([this](const auto& request, auto* reply) { return fork(request, reply); });
    service.updateThread.answerWith([this](const auto& request, auto* reply) { return update(request, reply); });
    service.mutateThreadLifecycle.answerWith(
        [this](const auto& request, auto* reply) { return mutate(request, reply); });
    service.listThreadTree.answerWith([this](const auto& request, auto* reply) { return tree(request, reply); });
    service.getThreadAncestry.answerWith([this](const auto& request, auto* reply) { return ancestry(request, reply); });
    service.purgeThread.answerWith([this](const auto& request, auto* reply) { return purge(request, reply); });
}

// Stores the thread exactly as given: no new id, no timestamps and no check for duplicates. If two
// threads share an id, lookups find the one added first.
void FakeThreadStore::add(llm::Thread thread)
{
    std::lock_guard lock(mutex_);
    threads_.push_back(std::move(thread));
}

// Returns a copy, so the caller can read it after the lock is released while other calls go on
// changing the store.
llm::Thread FakeThreadStore::thread(const std::string& threadId) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(threads_.begin(), threads_.end(),
        [&threadId](const llm::Thread& stored) { return stored.thread_id() == threadId; });
    return found == threads_.end() ? llm::Thread() : *found;
}

std::vector<llm::Thread> FakeThreadStore::threads() const
{
    std::lock_guard lock(mutex_);
    return threads_;
}

// Both list and tree consult this set; calls on single threads of the project still work.
void FakeThreadStore::refuseListings(const std::string& projectId, bool refused)
{
    std::lock_guard lock(mutex_);
    if (refused)
        refusedListings_.insert(projectId);
    else
        refusedListings_.erase(projectId);
}

// Only mutate raises this count. Creates, forks, updates, purges, refused actions and repeated
// request ids leave it alone.
int FakeThreadStore::appliedMutations() const
{
    std::lock_guard lock(mutex_);
    return appliedMutations_;
}

// The mark is used up by a purge that really removes the thread. A purge refused for its version
// or blocked leaves the mark in place for the next try.
void FakeThreadStore::purgePartiallyOnce(const std::string& threadId)
{
    std::lock_guard lock(mutex_);
    partialPurges_.insert(threadId);
}

grpc::Status FakeThreadStore::get(const llm::GetThreadRequest& request, llm::ThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    const llm::Thread* thread = find(request.thread_id());
    if (!thread)
        return refuse(reply, common::ERROR_CODE_NOT_FOUND, "thread not found");
    return answer(reply, *thread);
}

// The answer is a flat list in stored order, not a nested one; callers rebuild the tree from the
// parent ids. Archived and deleted threads are left out.
grpc::Status FakeThreadStore::tree(const llm::ListThreadTreeRequest& request, llm::ListThreadTreeResponse* reply)
{
    std::lock_guard lock(mutex_);
    if (refusedListings_.contains(request.project_id()))
        return grpc::Status(grpc::StatusCode::UNAVAILABLE, "listing refused");
    reply->set_success(true);
    for (const llm::Thread& thread : threads_) {
        if (thread.project_id() == request.project_id() && thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ACTIVE)
            *reply->add_threads() = thread;
    }
    return grpc::Status::OK;
}

// Walks upward from the requested thread, then reverses the chain. If t3 has parent t2 and t2 was
// forked from t1, the walk collects t3, t2, t1 and the reply reads t1, t2, t3.
grpc::Status FakeThreadStore::ancestry(const llm::GetThreadAncestryRequest& request, llm::GetThreadAncestryResponse* reply)
{
    std::lock_guard lock(mutex_);
    std::vector<llm::Thread> chain;
    std::set<std::string> seen;
    // The insert into seen is part of the loop condition: an id met a second time ends the walk,
    // so parent links that form a circle cannot loop forever.
    for (const llm::Thread* thread = find(request.thread_id()); thread && seen.insert(thread->thread_id()).second;) {
        chain.push_back(*thread);
        // A parent wins over a fork source when both are set. If the id named here is not stored,
        // the walk ends and the reply starts at the highest thread found.
        const std::string& up = thread->parent_thread_id().empty() ? thread->forked_from_thread_id() : thread->parent_thread_id();
        thread = up.empty() ? nullptr : find(up);
    }
    if (chain.empty())
        return refuse(reply, common::ERROR_CODE_NOT_FOUND, "thread not found");
    reply->set_success(true);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        *reply->add_ancestry() = *it;
    return grpc::Status::OK;
}

// Checks run in order: a thread that is gone completes, a stale version conflicts, and a thread
// not yet deleted is reported as blocked. Nothing is removed until all three have passed.
grpc::Status FakeThreadStore::purge(const llm::PurgeThreadRequest& request, llm::PurgeThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    llm::ThreadPurgeResult& result = *reply->mutable_result();
    result.set_request_id(request.request_id());
    result.set_thread_id(request.thread_id());
    result.set_scope(request.scope());
    // Set early for the paths below that return a result, blocked ones included: being blocked is
    // a successful answer with a blocker in it. The version conflict turns it back to false
    // through refuse.
    reply->set_success(true);
    const llm::Thread* thread = find(request.thread_id());
    if (!thread) {
        // Already gone: a retried purge completes.
        result.set_status(llm::THREAD_PURGE_STATUS_COMPLETED);
        result.set_managed_attachment_outcome(llm::THREAD_CLEANUP_OUTCOME_REMOVED);
        return grpc::Status::OK;
    }
    if (thread->version() != request.expected_version())
        return refuse(reply, common::ERROR_CODE_CONFLICT, "thread version conflict");
    if (thread->lifecycle_state() != llm::THREAD_LIFECYCLE_STATE_DELETED) {
        result.set_status(llm::THREAD_PURGE_STATUS_BLOCKED);
        result.add_blockers()->set_kind(llm::THREAD_PURGE_BLOCKER_KIND_THREAD_NOT_SOFT_DELETED);
        return grpc::Status::OK;
    }
    // Holds the ids to remove. Outside the subtree scope it stays at this one id, and sub-threads
    // remain stored.
    std::set<std::string> purged{request.thread_id()};
    if (request.scope() == llm::THREAD_PURGE_SCOPE_SUBTREE) {
        // Repeats until a pass adds nothing, because a child may be stored before its parent. With
        // c under b under a stored as c, b, a, purging a adds b in the first pass, c in the
        // second, and the third ends the loop. Only parent links are followed, so forks survive,
        // and the state and version of sub-threads are not checked.
        for (bool grown = true; grown;) {
            grown = false;
            for (const llm::Thread& child : threads_)
                if (purged.contains(child.parent_thread_id()) && purged.insert(child.thread_id()).second)
                    grown = true;
        }
    }
    // This invalidates the pointer thread found above, so nothing after this line may use it.
    std::erase_if(threads_, [&](const llm::Thread& stored) { return purged.contains(stored.thread_id()); });
    result.set_purged_thread_count(int(purged.size()));
    // erase returns 1 only when the mark was set and clears it in the same step. The threads are
    // already gone by now, so the retry finds none and takes the completed path at the top.
    if (partialPurges_.erase(request.thread_id())) {
        // The records went; a managed attachment is left for the retry to remove.
        result.set_status(llm::THREAD_PURGE_STATUS_PARTIAL);
        result.set_managed_attachment_outcome(llm::THREAD_CLEANUP_OUTCOME_FAILED_RETRYABLE);
        result.set_cleanup_retry_required(true);
        return grpc::Status::OK;
    }
    result.set_status(llm::THREAD_PURGE_STATUS_COMPLETED);
    result.set_managed_attachment_outcome(llm::THREAD_CLEANUP_OUTCOME_REMOVED);
    return grpc::Status::OK;
}

// The lock covers the lookup, the insert and the saved reply, so two calls racing with the same
// request id still create one thread. The parent id is stored without checking that such a thread
// exists.
grpc::Status FakeThreadStore::create(const llm::CreateThreadRequest& request, llm::ThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    if (const auto repeated = repliesByRequest_.find(request.request_id()); repeated != repliesByRequest_.end()) {
        *reply = repeated->second;
        return grpc::Status::OK;
    }
    // Ids count up from thread-1 and share their counter with fork, so a create followed by a fork
    // gives thread-1 and thread-2.
    llm::Thread thread = userThread("thread-" + std::to_string(nextThread_++), request.project_id(), request.title());
    thread.set_kind(request.kind() == llm::THREAD_KIND_UNSPECIFIED ? llm::THREAD_KIND_USER : request.kind());
    thread.set_parent_thread_id(request.parent_thread_id());
    answer(reply, addNew(std::move(thread)));
    // Saved only after answer has filled the reply, since this copy is what a repeated request
    // receives.
    repliesByRequest_[request.request_id()] = *reply;
    return grpc::Status::OK;
}

grpc::Status FakeThreadStore::list(const llm::ListThreadsRequest& request, llm::ListThreadsResponse* reply)
{
    std::lock_guard lock(mutex_);
    if (refusedListings_.contains(request.project_id()))
        return grpc::Status(grpc::StatusCode::UNAVAILABLE, "listing refused");
    reply->set_success(true);
    for (const llm::Thread& thread : threads_) {
        if (thread.project_id() == request.project_id()
            && listedUnder(request.lifecycle_filter(), thread.lifecycle_state()))
            *reply->add_threads() = thread;
    }
    // There is no paging, so the total equals the number of threads in this reply.
    reply->set_total_count(reply->threads_size());
    return grpc::Status::OK;
}

// The fork takes its project from the source but its title from the request, and the source stays
// unchanged. A missing source is not remembered, so the same request id can succeed later once the
// source exists.
grpc::Status FakeThreadStore::fork(const llm::ForkThreadRequest& request, llm::ThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    if (const auto repeated = repliesByRequest_.find(request.request_id()); repeated != repliesByRequest_.end()) {
        *reply = repeated->second;
        return grpc::Status::OK;
    }
    // Points into threads_ and goes stale when addNew appends, so everything needed from the
    // source is read before that call.
    const llm::Thread* source = find(request.source_thread_id());
    if (!source)
        return refuse(reply, common::ERROR_CODE_NOT_FOUND, "thread not found");
    llm::Thread fork = userThread("thread-" + std::to_string(nextThread_++), source->project_id(), request.title());
    fork.set_forked_from_thread_id(request.source_thread_id());
    fork.set_forked_from_message_id(request.through_message_id());
    answer(reply, addNew(std::move(fork)));
    repliesByRequest_[request.request_id()] = *reply;
    return grpc::Status::OK;
}

// Has no request id check; the version guards against repeats. An update expecting version 1
// leaves version 2, so sending it again is a conflict.
grpc::Status FakeThreadStore::update(const llm::UpdateThreadRequest& request, llm::ThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    llm::Thread* thread = find(request.thread_id());
    if (!thread)
        return refuse(reply, common::ERROR_CODE_NOT_FOUND, "thread not found");
    if (thread->version() != request.expected_version())
        return refuse(reply, common::ERROR_CODE_CONFLICT, "thread version conflict");
    // An empty title means no rename, yet the version and the update time still move on.
    if (!request.title().empty())
        thread->set_title(request.title());
    thread->set_version(thread->version() + 1);
    *thread->mutable_updated_at() = tick();
    return answer(reply, *thread);
}

grpc::Status FakeThreadStore::mutate(const llm::MutateThreadLifecycleRequest& request, llm::ThreadResponse* reply)
{
    std::lock_guard lock(mutex_);
    // Must come before the version check: a repeat carries the old expected version, which the
    // first call already made stale, and would otherwise be refused as a conflict.
    if (const auto repeated = repliesByRequest_.find(request.request_id()); repeated != repliesByRequest_.end()) {
        *reply = repeated->second;
        return grpc::Status::OK;
    }
    llm::Thread* thread = find(request.thread_id());
    if (!thread)
        return refuse(reply, common::ERROR_CODE_NOT_FOUND, "thread not found");
    if (thread->version() != request.expected_version())
        return refuse(reply, common::ERROR_CODE_CONFLICT, "thread version conflict");
    const auto state = thread->lifecycle_state();
    // One stamp serves both the action's own time and updated_at, so the two match. It is drawn
    // before the action is judged, so a refused action also advances the clock.
    const google::protobuf::Timestamp at = tick();
    switch (request.action()) {
    case llm::THREAD_LIFECYCLE_ACTION_ARCHIVE:
        if (state != llm::THREAD_LIFECYCLE_STATE_ACTIVE)
            return refuse(reply, common::ERROR_CODE_BUSINESS_RULE_FAILED, "thread is not active");
        thread->set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ARCHIVED);
        *thread->mutable_archived_at() = at;
        break;
    case llm::THREAD_LIFECYCLE_ACTION_UNARCHIVE:
        if (state != llm::THREAD_LIFECYCLE_STATE_ARCHIVED)
            return refuse(reply, common::ERROR_CODE_BUSINESS_RULE_FAILED, "thread is not archived");
        thread->set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
        thread->clear_archived_at();
        break;
    // Pinning and unpinning ignore the lifecycle state. Pinning a pinned thread under a new
    // request id counts as a mutation and renews pinned_at.
    case llm::THREAD_LIFECYCLE_ACTION_PIN:
        thread->set_is_pinned(true);
        *thread->mutable_pinned_at() = at;
        break;
    case llm::THREAD_LIFECYCLE_ACTION_UNPIN:
        thread->set_is_pinned(false);
        thread->clear_pinned_at();
        break;
    // Accepts active and archived threads alike.
    case llm::THREAD_LIFECYCLE_ACTION_DELETE:
        if (state == llm::THREAD_LIFECYCLE_STATE_DELETED)
            return refuse(reply, common::ERROR_CODE_BUSINESS_RULE_FAILED, "thread is already deleted");
        thread->set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED);
        *thread->mutable_deleted_at() = at;
        break;
    // Restoring leads to active, even for a thread that was archived when it was deleted.
    case llm::THREAD_LIFECYCLE_ACTION_RESTORE:
        if (state != llm::THREAD_LIFECYCLE_STATE_DELETED)
            return refuse(reply, common::ERROR_CODE_BUSINESS_RULE_FAILED, "thread is not deleted");
        thread->set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
        thread->clear_deleted_at();
        break;
    default:
        return refuse(reply, common::ERROR_CODE_INVALID_PARAMETER, "unknown lifecycle action");
    }
    // Reached only by an accepted action, since each refusal returns from inside the switch.
    // Refusals therefore keep the version, the count and the saved replies as they were.
    thread->set_version(thread->version() + 1);
    *thread->mutable_updated_at() = at;
    ++appliedMutations_;
    answer(reply, *thread);
    repliesByRequest_[request.request_id()] = *reply;
    return grpc::Status::OK;
}

// The caller must hold mutex_, which is not recursive, so this does not lock. The pointer refers
// into threads_ and is good only until a thread is added or removed.
llm::Thread* FakeThreadStore::find(const std::string& threadId)
{
    const auto found = std::find_if(threads_.begin(), threads_.end(),
        [&threadId](const llm::Thread& stored) { return stored.thread_id() == threadId; });
    return found == threads_.end() ? nullptr : &*found;
}

// Draws one tick for both times, so a new thread has equal created_at and updated_at. The
// reference returned lasts until threads_ next changes; callers copy it into the reply at once.
llm::Thread& FakeThreadStore::addNew(llm::Thread thread)
{
    *thread.mutable_created_at() = tick();
    *thread.mutable_updated_at() = thread.created_at();
    threads_.push_back(std::move(thread));
    return threads_.back();
}

// A counter in place of the real clock: each call is one second later than the last, so the order
// of stamps never depends on timing. The first stamp is 1'700'000'001. Needs mutex_ held.
google::protobuf::Timestamp FakeThreadStore::tick()
{
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(++now_);
    return stamp;
}

} // namespace tolvane::test
