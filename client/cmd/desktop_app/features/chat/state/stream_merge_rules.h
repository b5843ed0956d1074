#pragma once

// How repeated reports of one tool call, artifact, sub-agent or step fold into the lists an
// answer keeps: a later report fills in what the earlier one lacked and never erases it.

#include "features/chat/domain/agent_plan.h"
#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/stream_event.h"
#include "features/chat/domain/stream_payloads.h"
#include "features/chat/domain/tool_call_info.h"

#include <QList>

#include <optional>

namespace tolvane {

bool isAskUserTool(const QString& name);

void upsertToolCall(QList<ToolCallInfo>& calls, const ToolCallInfo& incoming);
// A call the model is still announcing: reserves its slot, or resets a slot to its name.
void applyToolCallDelta(QList<ToolCallInfo>& calls, const std::optional<ToolCallDelta>& delta);
void upsertArtifact(QList<ArtifactInfo>& artifacts, const ArtifactInfo& incoming);
void upsertSubAgentTrace(QList<SubAgentInfo>& traces, const SubAgentInfo& incoming);
void upsertAgentStep(QList<AgentStepInfo>& steps, const std::optional<AgentStepInfo>& incoming);
// The plan with the step's status set for `stepStart`, `stepDone` and `awaitingApproval`.
std::optional<AgentPlan> updatePlanStepStatus(
    const std::optional<AgentPlan>& plan, const std::optional<AgentStepInfo>& step, StreamPhase phase);

} // namespace tolvane
