// Run costs, runtime metrics and usage analytics: the checked request and the mapped answer.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/llm_metrics_service.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {
namespace {

using testing::waitForTask;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Drives LlmMetricsService through the fixture's connected channel and checks both directions: the
// request that reaches the fake run service and the answer mapped from its reply. Replies must be
// scripted before the call that takes them. Pushed ones are used up in order, and a fallback
// serves calls for which none is queued. Arguments that break a rule must throw before the server
// records a call.
TEST_F(OperationsTest, UsageAnalyticsAsksForAFixedPeriodInLocalMinutes)
{
    llm::GetUsageAnalyticsResponse answer;
    answer.set_success(true);
    answer.mutable_summary()->set_prompt_token_count(12);
    runs.usageAnalytics.setFallback(test::UnaryReply<llm::GetUsageAnalyticsResponse>::success(answer));
    LlmMetricsService service(channels);

    // The fallback would answer this with success, so the throw and the empty call list together
    // show that 14 days is refused on the client.
    EXPECT_THROW(waitForTask(service.getUsageAnalytics(14, seconds(0))), LlmRequestError);
    EXPECT_TRUE(server.calls().empty());

    // Offsets go out as whole minutes, cut towards zero: 5 h 30 min gives 330, -(3 h 30 min) gives
    // -210, and -59 s gives 0 where rounding down would give -1.
    const std::pair<std::uint32_t, seconds> asked[] = {
        {7, hours(5) + minutes(30)}, {30, -(hours(3) + minutes(30))}, {90, seconds(-59)}};
    for (const auto& [days, offset] : asked)
        EXPECT_EQ(waitForTask(service.getUsageAnalytics(days, offset)).prompt_token_count(), 12u);
    const auto sent = runs.usageRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].days(), 7u);
    EXPECT_EQ(sent[0].utc_offset_minutes(), 330);
    EXPECT_EQ(sent[1].days(), 30u);
    EXPECT_EQ(sent[1].utc_offset_minutes(), -210);
    EXPECT_EQ(sent[2].utc_offset_minutes(), 0);
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RunService/GetUsageAnalytics", seconds(15)));

    // A pushed reply is taken before the fallback. This one says success but has no summary, which
    // must count as a failure.
    runs.usageAnalytics.push(test::UnaryReply<llm::GetUsageAnalyticsResponse>::success(
        succeeded<llm::GetUsageAnalyticsResponse>()));
    EXPECT_THROW(waitForTask(service.getUsageAnalytics(7, seconds(0))), CommonPublicFailure);
}

TEST_F(OperationsTest, CostsAndRuntimeMetricsOfRuns)
{
    LlmMetricsService service(channels);
    EXPECT_EQ(failureOf<LlmRequestError>(service.getRunRuntimeMetricsSummary("")),
        "threadId and maxRuns within 1..200 are required");
    EXPECT_TRUE(server.calls().empty());

    llm::GetRunCostSummaryResponse cost;
    cost.set_success(true);
    cost.mutable_summary()->set_run_id("r1");
    cost.mutable_summary()->set_committed_amount(40);
    // A number the mapping does not know must come out as unspecified instead of failing the whole
    // summary.
    cost.mutable_summary()->set_settlement_status(static_cast<llm::RunCostSettlementStatus>(77));
    runs.costSummary.push(test::UnaryReply<llm::GetRunCostSummaryResponse>::success(cost));
    auto withLine = cost;
    auto* line = withLine.mutable_summary()->add_lines();
    line->set_ability_id("ocr");
    line->set_settlement_status(llm::RUN_COST_SETTLEMENT_STATUS_PARTIAL);
    runs.costSummary.push(test::UnaryReply<llm::GetRunCostSummaryResponse>::success(withLine));
    // Third in the queue, so the third call below gets a success without a summary and throws.
    runs.costSummary.push(test::UnaryReply<llm::GetRunCostSummaryResponse>::success(
        succeeded<llm::GetRunCostSummaryResponse>()));

    const auto noLines = waitForTask(service.getRunCostSummary("r1"));
    EXPECT_FALSE(noLines.hasActivity());   // amounts alone are no activity
    EXPECT_EQ(noLines.committedAmount, 40);
    EXPECT_EQ(noLines.settlementState, RunCostSettlementState::unspecified);
    const auto charged = waitForTask(service.getRunCostSummary("r1"));
    ASSERT_TRUE(charged.hasActivity());
    EXPECT_EQ(charged.lines[0].settlementState, RunCostSettlementState::partial);
    EXPECT_THROW(waitForTask(service.getRunCostSummary("r1")), CommonPublicFailure);

    llm::GetRunRuntimeMetricsSummaryResponse metrics;
    metrics.set_success(true);
    metrics.mutable_summary()->set_tool_replayed_count(3);
    runs.runtimeMetrics.push(test::UnaryReply<llm::GetRunRuntimeMetricsSummaryResponse>::success(metrics));
    EXPECT_EQ(waitForTask(service.getRunRuntimeMetricsSummary("t1")).tool_replayed_count(), 3u);
    // The call gave only the thread id, so 50 is the default for maxRuns.
    EXPECT_EQ(runs.metricsRequests().at(0).max_runs(), 50u);
}

} // namespace
} // namespace tolvane
