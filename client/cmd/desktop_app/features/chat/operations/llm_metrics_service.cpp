/*
 * Fetches run costs, runtime metrics and usage analytics, each as one call with the shared timeout
 * whose summary is unwrapped from the response. Costs are also converted to the app's own
 * RunCostSummary, while the other two stay protobuf messages.
 */
#include "features/chat/operations/llm_metrics_service.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/runs/usage_analytics_values.h"


#include <QDateTime>

namespace tolvane {


LlmMetricsService::LlmMetricsService(const ChannelProvider& channels)
    : channels_(channels), runs_(channels)
{
}

QCoro::Task<RunCostSummary> LlmMetricsService::getRunCostSummary(std::string runId)
{
    requireChannel(channels_);
    llm::GetRunCostSummaryRequest request;
    request.set_run_id(std::move(runId));
    auto call = runs_.getRunCostSummary(std::move(request), kCallTimeout);
    co_return RunCostSummary::from((co_await call).summary());
}

QCoro::Task<llm::RunRuntimeMetricsSummary> LlmMetricsService::getRunRuntimeMetricsSummary(std::string threadId)
{
    requireChannel(channels_);
    // The run limit is the constant kMaxRuns, 50, so only an empty thread id can fail here.
    refuseUnless(!threadId.empty(), "threadId and maxRuns within 1..200 are required");
    llm::GetRunRuntimeMetricsSummaryRequest request;
    request.set_thread_id(std::move(threadId));
    request.set_max_runs(kMaxRuns);
    auto call = runs_.getRunRuntimeMetricsSummary(std::move(request), kCallTimeout);
    co_return (co_await call).summary();
}

QCoro::Task<llm::UsageAnalyticsSummary> LlmMetricsService::getUsageAnalytics(std::uint32_t days,
    std::chrono::seconds utcOffset)
{
    requireChannel(channels_);
    // The instant stays the same and only its local date and time shift: with an offset of 19,800
    // s, 20:00 UTC reads as 01:30 the next day.
    const QDateTime atOffset = QDateTime::currentDateTimeUtc().toOffsetFromUtc(static_cast<int>(utcOffset.count()));
    auto call = runs_.getUsageAnalytics(UsageAnalytics::request(days, atOffset), kCallTimeout);
    co_return (co_await call).summary();
}

} // namespace tolvane
