#pragma once

// A thread's runtime metrics: the request the app sends and the four rows it shows.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunMetricsRows {
    // Prompt, completion, total.
    std::uint64_t promptTokens = 0, completionTokens = 0, totalTokens = 0;
    // Model requests, retries, recoveries.
    std::uint64_t modelRequests = 0, modelRetries = 0, modelRecoveries = 0;
    // Tool calls, blocked, failed, sandbox denials.
    std::uint64_t toolCalls = 0, toolsBlocked = 0, toolsFailed = 0, sandboxDenials = 0;
    // Restarts resumed, checkpoint unavailable, unsafe to replay, secret input required.
    std::uint32_t restartsResumed = 0, checkpointUnavailable = 0, unsafeToReplay = 0,
                  secretInputRequired = 0;
    // Finished runs counted over the runs asked for, as "12/50".
    QString runsCounted;
};

namespace RunMetrics {

// How many recent finished runs the app asks to sum up.
constexpr std::uint32_t kMaxRuns = 50;

// Nothing for an empty thread id: no request is sent then.
std::optional<llm::GetRunRuntimeMetricsSummaryRequest> request(const std::string& threadId);
RunMetricsRows rows(const llm::RunRuntimeMetricsSummary& summary);

} // namespace RunMetrics

} // namespace tolvane
