#pragma once

// The app's record of one run event. The watch loop maps every protocol event into one of these
// (mapRunEvent) and adds its own markers; the message list folds them into the assistant message.
//
//   StreamEvent event = mapRunEvent(protoEvent);
//   if (event.phase == StreamPhase::completed) ...
//   consumer(StreamEvent::snapshotMarker(SnapshotProjection::begin));

#include "features/chat/domain/agent_failure_info.h"
#include "features/chat/domain/agent_plan.h"
#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/stream_payloads.h"
#include "features/chat/domain/tool_call_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// `connectionInterrupted` and `routeInvalidation` never come from the node agent: the watch loop
// makes the first when the stream breaks, the mapping the second for a change of execution
// routes. `cancelled` and `interrupted` come only from the event's type.
enum class StreamPhase {
    init,
    intentRouting,
    intentResult,
    ragRetrieving,
    ragDone,
    ragSkipped,
    toolCollecting,
    llmStreaming,
    llmDelta,
    toolCalling,
    toolResult,
    completed,
    error,
    cancelled,
    interrupted,
    planning,
    planReady,
    stepStart,
    stepDone,
    reflecting,
    awaitingApproval,
    awaitingUserInput,
    webSearching,
    webSearchDone,
    fileChangesReady,
    heartbeat,
    subAgentDispatching,
    subAgentProgress,
    subAgentCompleted,
    subAgentSummarizing,
    contextWindowUpdated,
    operationalNotice,
    toolSourceReadiness,
    connectionInterrupted,
    routeInvalidation,
};

inline constexpr int kStreamPhaseCount = 35;

// Brackets a resynchronisation: `begin` opens a projection of the run's stored events, `commit`
// makes it current, `discard` throws it away. Events mapped from the stream carry `none`.
enum class SnapshotProjection { none, begin, commit, discard };

struct StreamEvent {
    StreamPhase phase = StreamPhase::init;
    QString content;
    QString reasoningDelta;
    QString finalContent;
    QString finalReasoning;
    QString messageId;
    QString providerId;
    std::optional<AgentFailureInfo> failure;
    bool runStarted = false;
    SnapshotProjection snapshotProjection = SnapshotProjection::none;
    std::optional<IntentRouteResult> intentRouteResult;
    std::optional<RAGResultInfo> ragResult;
    std::optional<ToolCallInfo> toolCallInfo;
    // Null when the event has no final message.
    std::optional<QList<ToolCallInfo>> messageToolCalls;
    std::optional<ToolCallDelta> toolCallDelta;
    QList<ArtifactInfo> artifacts;
    std::optional<UsageInfo> usage;
    std::optional<AgentPlan> agentPlan;
    std::optional<AgentStepInfo> agentStep;
    std::optional<WebSearchResult> webSearchResult;
    std::optional<FileChangeset> fileChangeset;
    std::optional<SubAgentInfo> subAgentInfo;
    std::optional<UserQuestion> userQuestion;
    std::optional<OperationalNotice> operationalNotice;
    std::optional<ToolSourceReadiness> toolSourceReadiness;
    std::optional<RunCancellation> cancellation;
    std::optional<RunInterruption> interruption;

    // The synthetic events; everything they do not name is empty.
    static StreamEvent routeInvalidation();
    static StreamEvent snapshotMarker(SnapshotProjection projection);
    static StreamEvent startMarker();
    static StreamEvent connectionInterrupted(const AgentFailureInfo& failure);
};

} // namespace tolvane
