/*
 * Builds the requests that compact, retry, list, preview, restore, clear and purge, and throws
 * LlmRequestError before anything is sent if an input breaks a rule. The methods are static and
 * keep nothing between calls. For a restore, the order is previewRestore(), the service call, then
 * restore() with the preview that came back. Compaction, retry and restore need an id that the
 * caller keeps for the whole change, so making one inside them would turn a repeated attempt into
 * a different change.
 */
#include "features/llm/data/threads/thread_checkpoint_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"
#include "features/llm/data/threads/thread_checkpoint_rules.h"

#include <QString>

namespace tolvane {

namespace {

// Versions start at 1, so 0, which protobuf also gives for an unset number, is refused along with
// negatives.
void requireVersion(std::int64_t version)
{
    if (version < 1)
        throw LlmRequestError("thread version is below 1");
}

} // namespace

// Arguments are checked in order and the first bad one decides the message. The version goes out
// as the expected one, so pass the version the caller last read.
llm::CompactThreadRequest ThreadCheckpointRequests::compact(const std::string& requestId,
    const std::string& threadId, std::int64_t threadVersion, const CapabilityRoutingScope& scope)
{
    requireNotBlank(requestId, "request id is empty");
    requireNotBlank(threadId, "thread id is empty");
    requireVersion(threadVersion);
    llm::CompactThreadRequest request;
    request.set_request_id(requestId);
    request.set_thread_id(threadId);
    request.set_expected_thread_version(threadVersion);
    *request.mutable_scope() = toRoutingScope(scope);
    return request;
}

// Names the checkpoint to retry as well as the thread. Which statuses qualify is decided by
// ThreadCheckpointRules::offersRetry(), not checked here.
llm::RetryThreadCheckpointRequest ThreadCheckpointRequests::retry(const std::string& requestId,
    const std::string& threadId, const std::string& failedCheckpointId, std::int64_t threadVersion,
    const CapabilityRoutingScope& scope)
{
    requireNotBlank(requestId, "request id is empty");
    requireNotBlank(threadId, "thread id is empty");
    requireNotBlank(failedCheckpointId, "checkpoint id is empty");
    requireVersion(threadVersion);
    llm::RetryThreadCheckpointRequest request;
    request.set_request_id(requestId);
    request.set_thread_id(threadId);
    request.set_failed_checkpoint_id(failedCheckpointId);
    request.set_expected_thread_version(threadVersion);
    *request.mutable_scope() = toRoutingScope(scope);
    return request;
}

// The token is not checked, because an empty one is valid and asks for the first page. For later
// pages pass the previous reply's token unchanged.
llm::ListThreadCheckpointsRequest ThreadCheckpointRequests::listPage(const std::string& threadId,
    const std::string& pageToken)
{
    requireNotBlank(threadId, "thread id is empty");
    llm::ListThreadCheckpointsRequest request;
    request.set_thread_id(threadId);
    request.set_page_size(kCheckpointPageSize);
    request.set_page_token(pageToken);
    return request;
}

llm::PreviewThreadCheckpointRestoreRequest ThreadCheckpointRequests::previewRestore(
    const std::string& threadId, const std::string& checkpointId)
{
    requireNotBlank(threadId, "thread id is empty");
    requireNotBlank(checkpointId, "checkpoint id is empty");
    llm::PreviewThreadCheckpointRestoreRequest request;
    request.set_thread_id(threadId);
    request.set_checkpoint_id(checkpointId);
    return request;
}

// The thread id is not compared with the preview, so pass the id of the thread that the preview
// was requested for.
llm::RestoreThreadCheckpointRequest ThreadCheckpointRequests::restore(const std::string& requestId,
    const std::string& threadId, const llm::ThreadCheckpointRestorePreview& preview)
{
    // Eligibility comes first: a preview that forbids the restore is reported as such, even if its
    // ids or versions are unusable too.
    if (!ThreadCheckpointRules::allowsRestore(preview))
        throw LlmRequestError("restore preview does not allow the restore");
    requireNotBlank(requestId, "request id is empty");
    requireNotBlank(threadId, "thread id is empty");
    requireNotBlank(preview.checkpoint().checkpoint_id(), "checkpoint id is empty");
    requireVersion(preview.thread_version());
    // Unlike the thread version, a revision of 0 is accepted; -1 is refused.
    if (preview.history_revision() < 0)
        throw LlmRequestError("history revision is negative");
    llm::RestoreThreadCheckpointRequest request;
    request.set_request_id(requestId);
    request.set_thread_id(threadId);
    request.set_checkpoint_id(preview.checkpoint().checkpoint_id());
    // Both expected values come from the preview, so the request describes the state the user was
    // shown and not a newer one.
    request.set_expected_thread_version(preview.thread_version());
    request.set_expected_history_revision(preview.history_revision());
    return request;
}

llm::ClearThreadMessagesRequest ThreadCheckpointRequests::clearMessages(const std::string& threadId,
    std::int64_t expectedVersion)
{
    requireNotBlank(threadId, "thread id is empty");
    llm::ClearThreadMessagesRequest request;
    // Each call makes a new id, so building the request twice gives two separate changes. To
    // repeat the same one, send the same request object again.
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_thread_id(threadId);
    request.set_expected_version(expectedVersion);
    // Set without asking anyone: the caller must have the user's consent before building this
    // request.
    request.set_confirmed(true);
    return request;
}

llm::PurgeThreadRequest ThreadCheckpointRequests::purge(const llm::Thread& thread, llm::ThreadPurgeScope scope)
{
    requireNotBlank(thread.thread_id(), "thread id is empty");
    // Any other lifecycle state is refused, so a thread has to be deleted first and passed in as
    // read after that.
    if (thread.lifecycle_state() != llm::THREAD_LIFECYCLE_STATE_DELETED)
        throw LlmRequestError("only a deleted thread is purged");
    // Lists the accepted scopes instead of excluding the unspecified one, so an unknown value is
    // refused as well.
    if (scope != llm::THREAD_PURGE_SCOPE_CURRENT_ONLY && scope != llm::THREAD_PURGE_SCOPE_SUBTREE)
        throw LlmRequestError("purge scope is unspecified");
    llm::PurgeThreadRequest request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_thread_id(thread.thread_id());
    // Taken from the passed thread, so an outdated copy sends an outdated version.
    request.set_expected_version(thread.version());
    request.set_scope(scope);
    request.set_confirmed(true);
    return request;
}

} // namespace tolvane
