#pragma once

// The thread changes the app sends: exactly one property per request, with the thread's id
// (trimmed), a fresh request id and the version last read. Status and goal are never changed here.

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <cstdint>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadUpdateRequests {
public:
    // Each throws LlmRequestError when the change is empty or names nothing.
    static llm::UpdateThreadRequest rename(const std::string& threadId, std::int64_t expectedVersion,
        const QString& title);
    static llm::UpdateThreadRequest memoryMode(const std::string& threadId,
        std::int64_t expectedVersion, llm::ThreadMemoryMode mode);
    static llm::UpdateThreadRequest toolApprovalPolicy(const std::string& threadId,
        std::int64_t expectedVersion, llm::ThreadToolApprovalPolicy policy);
    static llm::UpdateThreadRequest permissionProfile(const std::string& threadId,
        std::int64_t expectedVersion, const llm::AgentPermissionProfileRef& profile);
};

} // namespace tolvane
