// Credits of runs, runtime metrics and usage analytics: the figures shown and the calls made.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_cost_figures.h"
#include "features/llm/data/runs/run_metrics_rows.h"
#include "features/llm/data/runs/usage_analytics_values.h"

#include "core/features/feature_registry.h"

#include "tests/features/llm/runs/runs_service_fixture.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Checks the figures shown for run costs, runtime metrics and usage analytics, and then the
// service calls that fetch them. The first tests feed hand-made messages to pure helpers and
// compare texts, counts and status keys. The last one queues replies for the service and looks at
// both the results and the requests that were sent, since input the helpers refuse must not reach
// the server.
brivanta::common::LocalizedText label(brivanta::common::Language language, const char* text)
{
    brivanta::common::LocalizedText item;
    item.set_language(language);
    item.set_text(text);
    return item;
}

TEST(RunCostFigures, NamesALineByFeatureThenLabelsThenId)
{
    google::protobuf::RepeatedPtrField<brivanta::common::LocalizedText> labels;
    *labels.Add() = label(brivanta::common::LANGUAGE_UNSPECIFIED, "ignored");
    *labels.Add() = label(brivanta::common::LANGUAGE_ZH_CN, "  ");
    *labels.Add() = label(brivanta::common::LANGUAGE_EN_US, "Web search");

    // Taking whichever feature is registered first keeps the test free of a fixed name, but the
    // registry must not be empty.
    const FeatureInfo& feature = FeatureRegistry::instance().features().first();
    // A known feature's own name wins, even though the labels hold a usable English text.
    EXPECT_EQ(RunCostFigures::lineName(feature.key.toStdString(), labels, brivanta::common::LANGUAGE_EN_US),
        feature.name);
    // Chinese is asked for, but that label is blank, so the English one is used. The label without
    // a language is passed over although it comes first.
    EXPECT_EQ(RunCostFigures::lineName("no.such.ability", labels, brivanta::common::LANGUAGE_ZH_CN),
        QStringLiteral("Web search"));
    // With neither a feature nor labels, the raw id is shown.
    EXPECT_EQ(RunCostFigures::lineName("no.such.ability", {}, brivanta::common::LANGUAGE_ZH_CN),
        QStringLiteral("no.such.ability"));
}

TEST(RunCostFigures, SettlementShowsUncollectedCreditsOnlyAboveZero)
{
    // Of 10 reserved credits, 6 are committed and 4 released, so nothing is left uncollected.
    llm::RunCostSummary summary;
    summary.set_reserved_amount(10);
    summary.set_committed_amount(6);
    summary.set_released_amount(4);
    summary.set_settlement_status(llm::RUN_COST_SETTLEMENT_STATUS_COMMITTED);
    const auto settled = RunCostFigures::ofSummary(summary);
    // An uncollected amount of zero becomes no value at all, so no notice appears either.
    EXPECT_EQ(settled, (RunCostSettlement{"committed", false, 10, 6, 4, std::nullopt}));
    EXPECT_FALSE(RunCostFigures::uncollectedNotice(summary));

    // One credit is enough to fill the last field and to raise the notice.
    summary.set_uncollected_amount(1);
    summary.set_settlement_status(llm::RUN_COST_SETTLEMENT_STATUS_PARTIAL);
    EXPECT_EQ(RunCostFigures::ofSummary(summary), (RunCostSettlement{"partial", true, 10, 6, 4, 1}));
    const auto notice = RunCostFigures::uncollectedNotice(summary);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->credits, 1);
    EXPECT_EQ(notice->diagnosticId, QStringLiteral("BV-8009"));

    // The statuses not covered above. The value 99 stands for one this build does not know: it
    // falls back to "none" and is not an error.
    const struct {
        llm::RunCostSettlementStatus status;
        const char* key;
        bool error;
    } statuses[] = {
        {llm::RUN_COST_SETTLEMENT_STATUS_UNSPECIFIED, "none", false},
        {llm::RUN_COST_SETTLEMENT_STATUS_RESERVED, "reserved", false},
        {llm::RUN_COST_SETTLEMENT_STATUS_RELEASED, "released", false},
        {llm::RUN_COST_SETTLEMENT_STATUS_UNCOLLECTED, "uncollected", true},
        {static_cast<llm::RunCostSettlementStatus>(99), "none", false},
    };
    for (const auto& s : statuses) {
        EXPECT_EQ(RunCostFigures::settlementStatusKey(s.status), QString::fromUtf8(s.key));
        EXPECT_EQ(RunCostFigures::isSettlementError(s.status), s.error) << s.key;
    }
}

TEST(RunCostFigures, UsageBytesInBinaryUnitsWithOneDecimal)
{
    // A null text means nothing is shown, as for zero and negative sizes. 1280 bytes are 1.25 KiB
    // and round to 1.3. The unit is picked before rounding, so 1048575 bytes read 1024.0 KiB, not
    // 1.0 MiB. MiB is the largest unit, which makes 5 GiB 5120.0 MiB.
    const struct {
        std::int64_t bytes;
        const char* shown;
    } cases[] = {
        {0, nullptr}, {-5, nullptr}, {1, "1 B"}, {1023, "1023 B"}, {1024, "1.0 KiB"}, {1280, "1.3 KiB"},
        {1048575, "1024.0 KiB"}, {1048576, "1.0 MiB"}, {5 * 1073741824LL, "5120.0 MiB"},
    };
    for (const auto& c : cases) {
        const auto shown = RunCostFigures::usageBytesText(c.bytes);
        // The missing text is checked apart, since a null pointer cannot be turned into a string
        // to compare with.
        if (!c.shown)
            EXPECT_FALSE(shown) << c.bytes;
        else
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.bytes;
    }
}

TEST(UsageAnalytics, RefusesOtherPeriodsAndTruncatesTheOffset)
{
    const QDate day(2026, 3, 1);
    const QTime noon(12, 0);
    // Seconds are cut to whole minutes towards zero: -90 seconds are -1.5 minutes and give -1,
    // where rounding down would give -2.
    const struct {
        int offsetSeconds;
        std::int32_t minutes;
    } offsets[] = {{0, 0}, {19800, 330}, {-12600, -210}, {-18000, -300}, {-90, -1}, {90, 1}};
    for (const auto& o : offsets) {
        const QDateTime now(day, noon, Qt::OffsetFromUTC, o.offsetSeconds);
        EXPECT_EQ(UsageAnalytics::request(30, now).utc_offset_minutes(), o.minutes) << o.offsetSeconds;
    }
    // Only these three periods are accepted; 14 days lies between two of them and is still refused
    // rather than adjusted.
    for (std::uint32_t days : {7u, 30u, 90u})
        EXPECT_EQ(UsageAnalytics::request(days, QDateTime::currentDateTime()).days(), days);
    for (std::uint32_t days : {0u, 1u, 14u, 365u})
        EXPECT_THROW(UsageAnalytics::request(days, QDateTime::currentDateTime()), LlmRequestError) << days;
}

TEST(UsageAnalytics, VendorNamesAndNotCompletedCalls)
{
    // Backends are given by number, so the gaps can be tried too: 26 and 40 have no vendor and
    // read "Unknown". 20 and 30 are separate backends with different names.
    const struct {
        int backend;
        const char* name;
    } vendors[] = {{10, "Ollama"}, {20, "OpenAI"}, {21, "Zhipu"}, {22, "DeepSeek"}, {23, "DashScope"},
        {24, "Anthropic"}, {25, "Moonshot"}, {30, "OpenAI API"}, {0, "Unknown"}, {1, "Unknown"},
        {26, "Unknown"}, {40, "Unknown"}, {99, "Unknown"}};
    for (const auto& v : vendors)
        EXPECT_EQ(UsageAnalytics::providerVendorName(static_cast<llm::ProviderBackendType>(v.backend)),
            QString::fromUtf8(v.name)) << v.backend;

    llm::ToolUsageActivity tool;
    tool.set_call_count(10);
    tool.set_completed_count(7);
    EXPECT_EQ(UsageAnalytics::notCompletedCount(tool), 3u);
    // More completed than called: 10 minus 12 would wrap to a huge unsigned number, so the result
    // stops at 0.
    tool.set_completed_count(12);
    EXPECT_EQ(UsageAnalytics::notCompletedCount(tool), 0u);
}

TEST(RunMetrics, AsksForFiftyRunsOfAThreadAndShowsFourRows)
{
    // Without a thread id there is no request at all, not one with an empty id.
    EXPECT_FALSE(RunMetrics::request(""));
    EXPECT_EQ(RunMetrics::request("t1")->max_runs(), 50u);

    llm::RunRuntimeMetricsSummary summary;
    summary.set_max_runs(50);
    summary.set_run_count(12);
    // Too large for 32 bits, so a narrowing on the way to the row would show.
    summary.set_total_token_count(1ULL << 40);
    summary.set_sandbox_denial_count(2);
    summary.set_restart_secret_input_required_count(1);
    const auto rows = RunMetrics::rows(summary);
    // Runs found over the most that were asked for.
    EXPECT_EQ(rows.runsCounted, QStringLiteral("12/50"));
    EXPECT_EQ(rows.totalTokens, 1ULL << 40);
    EXPECT_EQ(rows.sandboxDenials, 2u);
    EXPECT_EQ(rows.secretInputRequired, 1u);
}

TEST_F(RunsServiceTest, CostMetricsAndUsageNeedTheirSummary)
{
    // The first reply reports success but has no summary yet. The summary is added afterwards for
    // the second push, so the order of these lines matters.
    llm::GetRunCostSummaryResponse cost;
    cost.set_success(true);
    runs.costSummary.push(UnaryReply<llm::GetRunCostSummaryResponse>::success(cost));
    cost.mutable_summary()->set_run_id("run-1");
    runs.costSummary.push(UnaryReply<llm::GetRunCostSummaryResponse>::success(cost));
    runs.costSummary.push(UnaryReply<llm::GetRunCostSummaryResponse>::success(
        refused<llm::GetRunCostSummaryResponse>(brivanta::client::common::ERROR_CODE_NOT_FOUND)));
    runs.costSummary.push(UnaryReply<llm::GetRunCostSummaryResponse>::failure(unavailable()));

    // Success without a summary is treated as a failure, so callers never receive an empty one.
    EXPECT_THROW(waitForTask(service.runCostSummary("run-1")), CommonPublicFailure);
    EXPECT_EQ(waitForTask(service.runCostSummary("run-1")).run_id(), "run-1");
    // EXPECT_THROW checks only the type, and the kind matters here: the refusal's error code must
    // arrive as notFound.
    try {
        waitForTask(service.runCostSummary("run-1"));
        FAIL() << "a refused reply was accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound);
    }
    EXPECT_THROW(waitForTask(service.runCostSummary("run-1")), GrpcPublicFailure);
    // No reply is queued for this call; the blank id is refused before anything is sent.
    EXPECT_THROW(waitForTask(service.runCostSummary(" ")), LlmRequestError);

    EXPECT_THROW(waitForTask(service.runtimeMetricsSummary("")), LlmRequestError);
    llm::GetRunRuntimeMetricsSummaryResponse metrics;
    metrics.set_success(true);
    metrics.mutable_summary()->set_run_count(3);
    runs.runtimeMetrics.push(UnaryReply<llm::GetRunRuntimeMetricsSummaryResponse>::success(metrics));
    EXPECT_EQ(waitForTask(service.runtimeMetricsSummary("t1")).run_count(), 3u);
    // One request, although two calls were made: the one with the empty thread id never left the
    // service.
    ASSERT_EQ(runs.metricsRequests().size(), 1u);
    EXPECT_EQ(runs.metricsRequests()[0].max_runs(), 50u);

    // Set up before the usage calls, so that the offset expected below is worked out from the fake
    // clock's time.
    ScopedFakeClock fakeClock;
    llm::GetUsageAnalyticsResponse usage;
    usage.set_success(true);
    usage.mutable_summary()->set_run_count(9);
    runs.usageAnalytics.push(UnaryReply<llm::GetUsageAnalyticsResponse>::success(usage));
    EXPECT_EQ(waitForTask(service.usageAnalytics(90)).run_count(), 9u);
    // 31 is not an accepted period. The single recorded request below shows that it was stopped
    // locally.
    EXPECT_THROW(waitForTask(service.usageAnalytics(31)), LlmRequestError);
    const auto sent = runs.usageRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].days(), 90u);
    EXPECT_EQ(sent[0].utc_offset_minutes(),
        UsageAnalytics::utcOffsetMinutes(tolvane::clock().nowUtc().toLocalTime()));
    const auto calls = server.callsTo("/brivanta.facade.llm.RunService/GetUsageAnalytics");
    ASSERT_EQ(calls.size(), 1u);
    // The call must carry a deadline, so that a server that never replies cannot hold it open for
    // ever.
    EXPECT_TRUE(calls[0].deadline.has_value());
}

} // namespace
} // namespace tolvane
