#pragma once

// Numbers the node agent keeps about runs: one run's settled credits, runtime metrics of a
// thread's recent runs and usage analytics over a range of days. The node agent does the counting.
//
//   auto usage = co_await LLMGrpcService::instance().metrics().getUsageAnalytics(30, std::chrono::minutes(330));

#include "features/chat/operations/run_cost_summary.h"

#include "features/llm/data/runs/run_grpc_service.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>

namespace tolvane {

class LlmMetricsService {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};
    static constexpr std::uint32_t kMaxRuns = 50;

    explicit LlmMetricsService(const ChannelProvider& channels);

    QCoro::Task<RunCostSummary> getRunCostSummary(std::string runId);
    // Refuses an empty thread id before any call.
    QCoro::Task<llm::RunRuntimeMetricsSummary> getRunRuntimeMetricsSummary(std::string threadId);
    // `days` is 7, 30 or 90; the offset is sent in whole minutes, truncated toward zero. The rows
    // keep the node agent's order; UsageAnalytics::providerVendorName names a model row's vendor.
    QCoro::Task<llm::UsageAnalyticsSummary> getUsageAnalytics(std::uint32_t days, std::chrono::seconds utcOffset);

private:
    const ChannelProvider& channels_;
    RunGrpcService runs_;
};

} // namespace tolvane
