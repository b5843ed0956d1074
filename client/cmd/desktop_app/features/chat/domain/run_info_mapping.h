#pragma once

// The run service's run records into the app's: a run, its context window, sub-agents, tool
// calls and artifacts; and the labels of the run workspace's timing view.
//
//   RunInfo run = mapRunInfo(reply.run());
//   label->setText(RunInfoMapping::durationLabel(run.executionTiming->totalDurationMs));

#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/run_context_window.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/domain/run_sub_agent.h"
#include "features/chat/domain/run_tool_call.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

namespace tolvane {

RunInfo mapRunInfo(const brivanta::facade::llm::Run& run);
RunContextWindow mapRunContextWindow(const brivanta::facade::llm::StreamContextWindow& window);

namespace RunInfoMapping {

RunSubAgent subAgent(const brivanta::facade::llm::RunSubAgent& subAgent);
RunToolCall toolCall(const brivanta::facade::llm::RunToolCall& call);
ArtifactInfo artifact(const brivanta::facade::llm::RunArtifact& artifact);

// The translated label of a restart decision.
QString restartDecisionLabel(RunRestartRecoveryDecision decision);
// "999 ms", "1.13 s", "15.6 s".
QString durationLabel(std::int64_t milliseconds);

} // namespace RunInfoMapping

} // namespace tolvane
