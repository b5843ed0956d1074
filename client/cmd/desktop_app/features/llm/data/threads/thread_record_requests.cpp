/*
 * Builds the requests that create, fork, mutate and rate threads, and throws on blank ids before
 * anything can be sent. Creation keeps state: `request` takes its id from a memo and `succeeded`
 * clears that entry, so the two must be called as a pair with the same project and title. The
 * other functions keep no state and work from the record or rating the caller last saw.
 */
#include "features/llm/data/threads/thread_record_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

#include <algorithm>

namespace tolvane {

namespace {

std::string trimmed(const std::string& value)
{
    // Going through QString strips Unicode white space too, not just ASCII blanks.
    return QString::fromStdString(value).trimmed().toStdString();
}

std::string requireTrimmed(const std::string& value, const char* what)
{
    std::string clean = trimmed(value);
    if (clean.empty())
        throw LlmRequestError(what);
    return clean;
}

} // namespace

llm::CreateThreadRequest ThreadCreations::request(const std::string& projectId, const QString& title)
{
    const std::string project = requireTrimmed(projectId, "project id is empty");
    const std::string name = title.trimmed().toStdString();
    llm::CreateThreadRequest request;
    // The key is made of the trimmed values, so " Notes " and "Notes" in one project share a
    // request id until `succeeded` is called. An empty title is accepted and is a key like any
    // other.
    request.set_request_id(ids_.idFor({project, name}));
    request.set_project_id(project);
    request.set_title(name);
    request.set_kind(llm::THREAD_KIND_USER);
    request.set_relation_kind(llm::THREAD_RELATION_KIND_ROOT);
    return request;
}

void ThreadCreations::succeeded(const std::string& projectId, const QString& title)
{
    // Must trim exactly as `request` does, or the entry is not found and the next creation repeats
    // the old id. A blank project does not throw here.
    ids_.forget({trimmed(projectId), title.trimmed().toStdString()});
}

namespace ThreadRecordRequests {

llm::ForkThreadRequest fork(const std::string& requestId, const std::string& sourceThreadId,
    const std::string& throughMessageId, const QString& title)
{
    llm::ForkThreadRequest request;
    // The id comes from the caller, who thereby decides whether a retry counts as the same fork.
    request.set_request_id(requireTrimmed(requestId, "fork request id is empty"));
    request.set_source_thread_id(requireTrimmed(sourceThreadId, "fork source thread is empty"));
    request.set_through_message_id(requireTrimmed(throughMessageId, "fork message is empty"));
    request.set_title(title.trimmed().toStdString());
    return request;
}

std::vector<llm::ThreadLifecycleAction> offeredActions(const llm::Thread& thread)
{
    switch (thread.lifecycle_state()) {
    case llm::THREAD_LIFECYCLE_STATE_ACTIVE:
        return {thread.is_pinned() ? llm::THREAD_LIFECYCLE_ACTION_UNPIN : llm::THREAD_LIFECYCLE_ACTION_PIN,
            llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, llm::THREAD_LIFECYCLE_ACTION_DELETE};
    case llm::THREAD_LIFECYCLE_STATE_ARCHIVED:
        return {thread.is_pinned() ? llm::THREAD_LIFECYCLE_ACTION_UNPIN : llm::THREAD_LIFECYCLE_ACTION_PIN,
            llm::THREAD_LIFECYCLE_ACTION_UNARCHIVE, llm::THREAD_LIFECYCLE_ACTION_DELETE};
    case llm::THREAD_LIFECYCLE_STATE_DELETED:
        return {llm::THREAD_LIFECYCLE_ACTION_RESTORE};
    // An unknown state offers nothing, so `lifecycle` refuses every action for it.
    default:
        return {};
    }
}

llm::MutateThreadLifecycleRequest lifecycle(const llm::Thread& thread, llm::ThreadLifecycleAction action)
{
    const auto offered = offeredActions(thread);
    // For a pinned active thread the offer is unpin, archive and delete, so asking to pin it again
    // throws.
    if (std::find(offered.begin(), offered.end(), action) == offered.end())
        throw LlmRequestError("thread lifecycle action is not offered in this state");
    llm::MutateThreadLifecycleRequest request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_thread_id(requireTrimmed(thread.thread_id(), "thread id is empty"));
    // The version belongs to the same record the offer was judged on.
    request.set_expected_version(thread.version());
    request.set_action(action);
    return request;
}

std::int32_t nextRating(std::int32_t currentRating, bool up)
{
    const std::int32_t wanted = up ? 1 : -1;
    // With a current rating of 1, thumbs up gives 0 and thumbs down gives -1. From 0, thumbs up
    // gives 1.
    return currentRating == wanted ? 0 : wanted;
}

llm::RateThreadMessageRequest rate(const std::string& threadId, const std::string& messageId,
    std::int32_t currentRating, bool up)
{
    llm::RateThreadMessageRequest request;
    request.set_thread_id(requireTrimmed(threadId, "thread id is empty"));
    request.set_message_id(requireTrimmed(messageId, "message id is empty"));
    request.set_rating(nextRating(currentRating, up));
    return request;
}

} // namespace ThreadRecordRequests

} // namespace tolvane
