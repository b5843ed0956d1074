#pragma once

// The checkpoint, clearing and purge requests of a thread, checked before sending. Compaction,
// retry and restore take the caller's request id (kept across retries of one change, see
// ThreadCheckpointRequestIds); clearing and purge take a fresh one each time.

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <cstdint>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadCheckpointRequests {
public:
    static constexpr int kCheckpointPageSize = 100;

    // Each throws LlmRequestError for what the node agent must not receive: a blank id, a thread
    // version below 1, a negative history revision, a restore the preview did not allow.
    static llm::CompactThreadRequest compact(const std::string& requestId, const std::string& threadId,
        std::int64_t threadVersion, const CapabilityRoutingScope& scope);
    static llm::RetryThreadCheckpointRequest retry(const std::string& requestId,
        const std::string& threadId, const std::string& failedCheckpointId,
        std::int64_t threadVersion, const CapabilityRoutingScope& scope);
    static llm::ListThreadCheckpointsRequest listPage(const std::string& threadId,
        const std::string& pageToken = {});
    static llm::PreviewThreadCheckpointRestoreRequest previewRestore(const std::string& threadId,
        const std::string& checkpointId);
    // The checkpoint, versions and revision all come from the preview.
    static llm::RestoreThreadCheckpointRequest restore(const std::string& requestId,
        const std::string& threadId, const llm::ThreadCheckpointRestorePreview& preview);
    static llm::ClearThreadMessagesRequest clearMessages(const std::string& threadId,
        std::int64_t expectedVersion);
    // `scope` is CURRENT_ONLY or SUBTREE; the thread must be a deleted one.
    static llm::PurgeThreadRequest purge(const llm::Thread& thread, llm::ThreadPurgeScope scope);
};

} // namespace tolvane
