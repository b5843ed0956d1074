/*
 * Turns thread actions into requests on one thread service: ask for the channel, check or build
 * the request, await the call, then hand back the part of the reply the caller wants. Where a
 * request builder runs inside refusedAs, its errors take that method's refusal text. Rename and
 * the three thread settings share update, which relies on its callers for the channel and version
 * checks. Arguments are taken by value, so they live in the coroutine frame while a call is
 * pending.
 */
#include "features/chat/operations/llm_thread_operations.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/runs/run_start_requests.h"
#include "features/llm/data/threads/thread_checkpoint_requests.h"
#include "features/llm/data/threads/thread_record_requests.h"
#include "features/llm/data/threads/thread_update_requests.h"


#include <algorithm>

namespace tolvane {


LlmThreadOperations::LlmThreadOperations(const ChannelProvider& channels)
    : channels_(channels), threads_(channels)
{
}

QCoro::Task<llm::Thread> LlmThreadOperations::createUserThread(std::string projectId, std::string requestId,
    QString title)
{
    requireChannel(channels_);
    llm::CreateThreadRequest request;
    request.set_request_id(std::move(requestId));
    request.set_project_id(std::move(projectId));
    // User kind, with no parent id set: the two properties listUserThreads filters on.
    request.set_kind(llm::THREAD_KIND_USER);
    request.set_title(title.toStdString());
    request.set_relation_kind(llm::THREAD_RELATION_KIND_ROOT);
    auto call = threads_.createThread(std::move(request), kCallTimeout);
    co_return (co_await call).thread();
}

QCoro::Task<std::vector<llm::Thread>> LlmThreadOperations::listThreadTree(std::string projectId)
{
    requireChannel(channels_);
    llm::ListThreadTreeRequest request;
    request.set_project_id(std::move(projectId));
    // Active threads only; listProjectThreads lets the caller pick the filter.
    request.set_lifecycle_filter(llm::THREAD_LIFECYCLE_FILTER_ACTIVE);
    auto call = threads_.listThreadTree(std::move(request), kCallTimeout);
    const auto reply = co_await call;
    co_return std::vector<llm::Thread>(reply.threads().begin(), reply.threads().end());
}

QCoro::Task<std::vector<llm::Thread>> LlmThreadOperations::listProjectThreads(std::string projectId,
    llm::ThreadLifecycleFilter lifecycleFilter)
{
    requireChannel(channels_);
    auto listing = threads_.listAllThreads(std::move(projectId), lifecycleFilter);
    co_return co_await listing;
}

QCoro::Task<std::vector<llm::Thread>> LlmThreadOperations::listUserThreads(std::string projectId)
{
    // The channel is asked for inside listProjectThreads, so it is not asked for again here.
    auto listing = listProjectThreads(std::move(projectId), llm::THREAD_LIFECYCLE_FILTER_ACTIVE);
    auto threads = co_await listing;
    // Of a user thread A without a parent, a user thread B under A and a thread C of another kind,
    // just A stays; survivors keep their order.
    std::erase_if(threads, [](const llm::Thread& thread) {
        return thread.kind() != llm::THREAD_KIND_USER || !thread.parent_thread_id().empty();
    });
    co_return threads;
}

// Last step for rename and the setting changes. It checks nothing itself: the channel, the version
// and the request must be in order before it is called.
QCoro::Task<llm::Thread> LlmThreadOperations::update(llm::UpdateThreadRequest request)
{
    auto call = threads_.updateThread(std::move(request), kCallTimeout);
    co_return (co_await call).thread();
}

QCoro::Task<llm::Thread> LlmThreadOperations::renameThread(std::int64_t version, std::string threadId,
    QString title)
{
    requireChannel(channels_);
    const char* refusal = "invalid Thread rename";
    // Versions start at 1 here: 0, which is also protobuf's default for an unset integer, and
    // negatives are refused before a request is built.
    refuseUnless(version > 0, refusal);
    auto request = refusedAs(refusal, [&] { return ThreadUpdateRequests::rename(threadId, version, title); });
    co_return co_await update(std::move(request));
}

QCoro::Task<llm::Thread> LlmThreadOperations::forkThread(std::string requestId, std::string sourceThreadId,
    std::string throughMessageId, QString title)
{
    requireChannel(channels_);
    auto request = refusedAs("invalid Thread fork request", [&] {
        return ThreadRecordRequests::fork(requestId, sourceThreadId, throughMessageId, title);
    });
    // Forking gets 30 s, twice kCallTimeout.
    auto call = threads_.forkThread(std::move(request), kForkTimeout);
    co_return (co_await call).thread();
}

QCoro::Task<std::vector<llm::Thread>> LlmThreadOperations::getThreadAncestry(std::string threadId)
{
    requireChannel(channels_);
    llm::GetThreadAncestryRequest request;
    request.set_thread_id(std::move(threadId));
    auto call = threads_.getThreadAncestry(std::move(request), kCallTimeout);
    // The result keeps the order of the reply; nothing is sorted here.
    const auto reply = co_await call;
    co_return std::vector<llm::Thread>(reply.ancestry().begin(), reply.ancestry().end());
}

QCoro::Task<llm::Thread> LlmThreadOperations::mutateThreadLifecycle(llm::ThreadLifecycleAction action,
    std::int64_t version, std::string requestId, std::string threadId)
{
    requireChannel(channels_);
    llm::MutateThreadLifecycleRequest request;
    request.set_request_id(trimmedText(requestId));
    request.set_thread_id(trimmedText(threadId));
    // Tests the trimmed values that will be sent: " t1 " goes out as "t1", while blanks alone
    // leave an empty id and are refused, as is the unspecified action.
    refuseUnless(!request.request_id().empty() && !request.thread_id().empty() && version > 0
            && action != llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED,
        "invalid Thread lifecycle mutation");
    request.set_expected_version(version);
    request.set_action(action);
    auto call = threads_.mutateThreadLifecycle(std::move(request), kCallTimeout);
    co_return (co_await call).thread();
}

QCoro::Task<llm::ThreadPurgeResult> LlmThreadOperations::purgeThread(std::int64_t version, std::string requestId,
    llm::ThreadPurgeScope scope, std::string threadId)
{
    requireChannel(channels_);
    llm::PurgeThreadRequest request;
    request.set_request_id(std::move(requestId));
    request.set_thread_id(std::move(threadId));
    request.set_expected_version(version);
    request.set_scope(scope);
    // Set without asking, so any confirmation by the user must happen before this method is
    // called.
    request.set_confirmed(true);
    // Unlike the lifecycle change, a failure is logged under this label, and no time limit is
    // passed from here.
    auto call = loggedCall("purgeThread 失败", threads_.purgeThread(std::move(request)));
    co_return (co_await call).result();
}

QCoro::Task<llm::ClearThreadMessagesResult> LlmThreadOperations::clearThreadMessages(std::int64_t version,
    std::string requestId, std::string threadId)
{
    requireChannel(channels_);
    llm::ClearThreadMessagesRequest request;
    request.set_request_id(std::move(requestId));
    request.set_thread_id(std::move(threadId));
    request.set_expected_version(version);
    // The flag is fixed here too: calling this method counts as confirmation.
    request.set_confirmed(true);
    auto call = loggedCall("clearThreadMessages 失败", threads_.clearThreadMessages(std::move(request)));
    co_return (co_await call).result();
}

QCoro::Task<llm::Thread> LlmThreadOperations::setThreadPermissionProfile(std::int64_t version,
    llm::AgentPermissionProfileRef profile, std::string threadId)
{
    requireChannel(channels_);
    const char* refusal = "invalid Thread permission profile mutation";
    refuseUnless(version > 0, refusal);
    // Trim just when the id is present: calling the setter on an absent field would mark it
    // present, with an empty id.
    if (profile.has_configured_profile_id())
        profile.set_configured_profile_id(trimmedText(profile.configured_profile_id()));
    auto request = refusedAs(refusal, [&] { return ThreadUpdateRequests::permissionProfile(threadId, version, profile); });
    co_return co_await update(std::move(request));
}

QCoro::Task<llm::Thread> LlmThreadOperations::setThreadToolApprovalPolicy(std::int64_t version,
    llm::ThreadToolApprovalPolicy policy, std::string threadId)
{
    requireChannel(channels_);
    const char* refusal = "invalid Thread tool approval policy mutation";
    refuseUnless(version > 0, refusal);
    // Just the version is checked directly; judging the policy value is left to the builder.
    auto request = refusedAs(refusal, [&] { return ThreadUpdateRequests::toolApprovalPolicy(threadId, version, policy); });
    co_return co_await update(std::move(request));
}

QCoro::Task<llm::Thread> LlmThreadOperations::setThreadMemoryMode(std::int64_t version, llm::ThreadMemoryMode mode,
    std::string threadId)
{
    requireChannel(channels_);
    const char* refusal = "invalid Thread memory mode mutation";
    refuseUnless(version > 0, refusal);
    auto request = refusedAs(refusal, [&] { return ThreadUpdateRequests::memoryMode(threadId, version, mode); });
    co_return co_await update(std::move(request));
}

QCoro::Task<std::vector<llm::ThreadCheckpoint>> LlmThreadOperations::listThreadCheckpoints(std::string threadId)
{
    requireChannel(channels_);
    auto listing = threads_.listAllThreadCheckpoints(std::move(threadId));
    co_return co_await listing;
}

QCoro::Task<llm::ThreadCheckpointRestorePreview> LlmThreadOperations::previewThreadCheckpointRestore(
    std::string checkpointId, std::string threadId)
{
    requireChannel(channels_);
    auto request = refusedAs("invalid checkpoint restore preview request", [&] {
        // The builder takes the thread first, the reverse of this method's parameters; both are
        // strings, so a swap would compile.
        return ThreadCheckpointRequests::previewRestore(trimmedText(threadId), trimmedText(checkpointId));
    });
    auto call = threads_.previewThreadCheckpointRestore(std::move(request), kCallTimeout);
    co_return (co_await call).preview();
}

QCoro::Task<llm::RestoreThreadCheckpointResult> LlmThreadOperations::restoreThreadCheckpoint(
    std::string checkpointId, std::int64_t expectedHistoryRevision, std::int64_t threadVersion,
    std::string requestId, std::string threadId)
{
    requireChannel(channels_);
    llm::RestoreThreadCheckpointRequest request;
    request.set_request_id(trimmedText(requestId));
    request.set_thread_id(trimmedText(threadId));
    request.set_checkpoint_id(trimmedText(checkpointId));
    // The two numbers have different floors: history revision 0 is accepted, thread version 0 is
    // not. Revision 0 with version 1 passes; the same two swapped, revision 1 with version 0, are
    // refused.
    refuseUnless(!request.request_id().empty() && !request.thread_id().empty() && !request.checkpoint_id().empty()
            && threadVersion > 0 && expectedHistoryRevision >= 0,
        "invalid checkpoint restore request");
    request.set_expected_thread_version(threadVersion);
    request.set_expected_history_revision(expectedHistoryRevision);
    auto call = threads_.restoreThreadCheckpoint(std::move(request), kRestoreTimeout);
    co_return (co_await call).result();
}

QCoro::Task<llm::ThreadCheckpoint> LlmThreadOperations::retryThreadCheckpoint(std::int64_t threadVersion,
    std::string failedCheckpointId, std::string requestId, CapabilityRoutingScope scope, std::string threadId)
{
    requireChannel(channels_);
    auto request = refusedAs("invalid checkpoint retry request", [&] {
        return ThreadCheckpointRequests::retry(trimmedText(requestId), trimmedText(threadId), trimmedText(failedCheckpointId),
            threadVersion, scope);
    });
    // Retry and compaction share the 120 s limit, eight times that of an ordinary call.
    auto call = threads_.retryThreadCheckpoint(std::move(request), kCheckpointWorkTimeout);
    co_return (co_await call).checkpoint();
}

QCoro::Task<llm::ThreadCheckpoint> LlmThreadOperations::compactThread(std::int64_t threadVersion,
    CapabilityRoutingScope scope, std::string threadId, std::optional<std::string> requestId)
{
    requireChannel(channels_);
    // No id and a blank id end up alike: nullopt or "  " gives an empty string and so a fresh id,
    // while " r1 " is sent as "r1".
    const std::string given = requestId ? trimmedText(*requestId) : std::string();
    const std::string id = given.empty() ? RunStartRequests::newRequestId() : given;
    // Called outside refusedAs, so an error from the builder keeps its own text.
    auto request = ThreadCheckpointRequests::compact(id, threadId, threadVersion, scope);
    auto call = threads_.compactThread(std::move(request), kCheckpointWorkTimeout);
    co_return (co_await call).checkpoint();
}

QCoro::Task<llm::ListThreadMessagesResponse> LlmThreadOperations::listMessages(
    std::optional<std::string> pageToken, std::string threadId)
{
    requireChannel(channels_);
    llm::ListThreadMessagesRequest request;
    request.set_thread_id(std::move(threadId));
    request.set_page_size(kMessagePageSize);
    // Without a token the field stays unset; one call fetches one page, and going on to the next
    // is up to the caller.
    if (pageToken)
        request.set_page_token(std::move(*pageToken));
    co_return co_await loggedCall("listMessages 失败", threads_.listThreadMessages(std::move(request)));
}

QCoro::Task<void> LlmThreadOperations::rateMessage(std::string messageId, std::int32_t rating, std::string threadId)
{
    requireChannel(channels_);
    llm::RateThreadMessageRequest request;
    request.set_thread_id(std::move(threadId));
    request.set_message_id(std::move(messageId));
    request.set_rating(rating);
    // The reply is dropped, but awaiting it means the task ends after the service has answered and
    // a failure still reaches the caller.
    co_await loggedCall("rateMessage 失败", threads_.rateThreadMessage(std::move(request)));
}

} // namespace tolvane
