#pragma once

// Requests that start a run: a new message (`StartRun`) or a new answer to an earlier one
// (`RegenerateRun`), and the rules by which the app accepts what comes back.

#include "brivanta/facade/llm/runs.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct GoalSelection {
    std::string goalId;
    std::int64_t expectedVersion = 0;
};

// The start a reply has not confirmed yet: what a found run must repeat.
struct PendingRunStart {
    std::string requestId;
    std::string threadId;
    // Set for a regeneration: the run whose answer is regenerated.
    std::string sourceRunId;
    // The user's text (for a regeneration, the source message's), shown while the start is pending.
    std::string content;

    bool isRegeneration() const { return !sourceRunId.empty(); }
};

class RunStartRequests {
public:
    // A fresh random UUID (version 4) in its usual text form, without braces.
    static std::string newRequestId();

    // Throws LlmRequestError for a request id or input context the node agent must not see.
    static llm::StartRunRequest startRun(llm::ChatRequest chatRequest, std::string requestId,
        llm::RunInputContext inputContext, const std::optional<GoalSelection>& goal = std::nullopt);
    // Throws LlmRequestError when the source run or request id is blank; both are sent untrimmed.
    static llm::RegenerateRunRequest regenerateRun(std::string sourceRunId, std::string requestId);

    // The run to follow, or null when the reply is a failure (no success, no run, no run id).
    static const llm::Run* acceptedRun(const llm::StartRunResponse& response);
    // Whether `run` is the run that `start` created.
    static bool matchesStart(const llm::Run& run, const PendingRunStart& start);
    // Whether the answer settles `start`: no error, the asked ids repeated, and a matching run or
    // a prevented start.
    static bool settles(const llm::ResolveRunStartResponse& response, const PendingRunStart& start);
};

} // namespace tolvane
