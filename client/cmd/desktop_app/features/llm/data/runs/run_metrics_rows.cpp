/*
 * Turns a thread id into a bounded summary request and the summary that comes back into display
 * values. The counters are copied unchanged; just the runs-counted text is put together here.
 */
#include "features/llm/data/runs/run_metrics_rows.h"

namespace tolvane {

namespace RunMetrics {

std::optional<llm::GetRunRuntimeMetricsSummaryRequest> request(const std::string& threadId)
{
    if (threadId.empty())
        return std::nullopt;
    llm::GetRunRuntimeMetricsSummaryRequest request;
    request.set_thread_id(threadId);
    request.set_max_runs(kMaxRuns);
    return request;
}

// A scalar field that is absent from the message reads as 0 in protobuf, so such a counter shows
// 0.
RunMetricsRows rows(const llm::RunRuntimeMetricsSummary& s)
{
    RunMetricsRows rows;
    rows.promptTokens = s.prompt_token_count();
    rows.completionTokens = s.completion_token_count();
    rows.totalTokens = s.total_token_count();
    rows.modelRequests = s.model_request_count();
    rows.modelRetries = s.model_retry_count();
    rows.modelRecoveries = s.model_recovery_count();
    rows.toolCalls = s.tool_call_count();
    rows.toolsBlocked = s.tool_blocked_count();
    rows.toolsFailed = s.tool_failed_count();
    rows.sandboxDenials = s.sandbox_denial_count();
    rows.restartsResumed = s.restart_resumed_count();
    rows.checkpointUnavailable = s.restart_checkpoint_unavailable_count();
    rows.unsafeToReplay = s.restart_unsafe_to_replay_count();
    rows.secretInputRequired = s.restart_secret_input_required_count();
    // Both numbers come from the summary, not from kMaxRuns, so the text follows the limit the
    // answer reports: 3 and 50 give "3/50".
    rows.runsCounted = QString::number(s.run_count()) + QLatin1Char('/') + QString::number(s.max_runs());
    return rows;
}

} // namespace RunMetrics

} // namespace tolvane
