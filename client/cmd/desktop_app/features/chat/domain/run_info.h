#pragma once

// A run as the app knows it from the run service: ids, version, status word, the instructions it
// was given and how its time was spent.
//
//   RunInfo run = mapRunInfo(reply.run());
//   if (run.canRegenerate()) ...

#include "features/chat/domain/stream_payloads.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class RunInstructionSourceKind {
    unspecified,
    platformPolicy,
    projectInstructions,
    goal,
    skillBundle,
    persona,
};

enum class RunInstructionTrustLevel { unspecified, platform, userConfigured };

struct RunInstructionSource {
    QString sourceId;
    RunInstructionSourceKind kind = RunInstructionSourceKind::unspecified;
    RunInstructionTrustLevel trustLevel = RunInstructionTrustLevel::unspecified;
    QString effectiveContentSha256;   // lower-case hex; empty without a digest
    std::int64_t effectiveContentBytes = 0;
    bool truncated = false;

    friend bool operator==(const RunInstructionSource&, const RunInstructionSource&) = default;
};

enum class RunRestartRecoveryDecision {
    unspecified,
    resumedFromCheckpoint,
    interruptedCheckpointUnavailable,
    interruptedUnsafeToReplay,
    interruptedSecretInputRequired,
};

// Durations in milliseconds.
struct RunExecutionTiming {
    std::int64_t totalDurationMs = 0;
    std::int64_t timeToFirstOutputMs = 0;
    std::int64_t beforeFirstModelRequestMs = 0;
    std::int64_t modelSamplingMs = 0;
    std::int64_t toolBlockingMs = 0;
    std::int64_t concurrentModelToolMs = 0;
    std::int64_t betweenModelRequestsMs = 0;
    std::int64_t afterLastModelRequestMs = 0;
    std::int64_t modelRequestCount = 0;
    std::int64_t modelRetryCount = 0;
    std::int64_t modelRecoveryCount = 0;
    std::int64_t toolCallCount = 0;
    std::int64_t toolBlockedCount = 0;
    std::int64_t toolFailedCount = 0;
    std::int64_t toolReplayedCount = 0;
    std::int64_t compactionAttemptCount = 0;
    std::int64_t compactionFailureCount = 0;
    std::int64_t deferredToolActivationCount = 0;
    std::int64_t promptTokenCount = 0;
    std::int64_t completionTokenCount = 0;
    std::int64_t totalTokenCount = 0;
    std::int64_t sandboxDenialCount = 0;
    RunRestartRecoveryDecision restartRecoveryDecision = RunRestartRecoveryDecision::unspecified;

    friend bool operator==(const RunExecutionTiming&, const RunExecutionTiming&) = default;
};

struct RunInfo {
    QString runId;
    QString threadId;
    QString userMessageId;
    QString assistantMessageId;
    std::int64_t version = 0;
    // "pending", "running", "waiting_user", "completed", "failed", "cancelled", "interrupted" or
    // "unspecified".
    QString status;
    std::optional<RunInterruption> interruption;
    QList<RunInstructionSource> instructionSources;
    std::optional<RunExecutionTiming> executionTiming;
    std::optional<QDateTime> createdAt;   // UTC

    // Ended runs may be regenerated; an interrupted one only when the node agent allows it.
    bool canRegenerate() const;

    friend bool operator==(const RunInfo&, const RunInfo&) = default;
};

} // namespace tolvane
