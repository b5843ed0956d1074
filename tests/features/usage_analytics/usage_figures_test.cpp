// The usage records made from a node agent summary, the compact axis numbers and the chart shapes.

#include "features/usage_analytics/domain/usage_analytics.h"
#include "features/usage_analytics/usage_chart_plan.h"
#include "features/usage_analytics/usage_compact.h"

#include "testing/fake_llm/demo_usage_analytics.h"

#include <gtest/gtest.h>

namespace tolvane::usage {
namespace {

namespace llm = brivanta::facade::llm;

// Checks the plain data side of the usage page, without widgets. Short counts, axis ranges and
// axis labels are compared with fixed tables, while protobuf summaries go through
// usageAnalyticsFrom and the resulting records are read back field by field. The last test feeds
// the demo generator's summary through the same conversion, so it covers both. This helper gives n
// consecutive days from 1 December 2026, all with the same token counts and one message each.
QList<DailyTokenUsage> daysOf(int n, std::int64_t input = 0, std::int64_t output = 0)
{
    QList<DailyTokenUsage> days;
    for (int i = 0; i < n; ++i)
        days.append({QDate(2026, 12, 1).addDays(i), input, output, 1});
    return days;
}

TEST(UsageCompactTest, ShortensCountsWithOneDecimalBelowTenOfAUnit)
{
    // The unit and the number of decimals are settled before rounding: 9999 is 9.999K, below ten,
    // so it keeps a decimal and reads 10.0K, and 999999 stays in K as 1000K. Halves go up, as in
    // 1050 to 1.1K and 12500000 to 13M.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0K"}, {1500, "1.5K"},
        {1050, "1.1K"}, {9999, "10.0K"}, {25000, "25K"}, {999999, "1000K"}, {1000000, "1.0M"}, {2500000, "2.5M"},
        {10000000, "10M"}, {12500000, "13M"}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(compactCount(n), QString::fromUtf8(expected)) << n;
}

TEST(UsageChartPlanTest, RangesAndLabelStepsFollowTheDays)
{
    struct Case {
        const char* name;
        QList<DailyTokenUsage> days;
        double xMax;
        double yMax;
        int labelStep;
    };
    QList<DailyTokenUsage> busy = daysOf(4, 100, 50);
    // One output peak of 2000 above inputs of 100 shows that the y range follows the larger of the
    // two series: 2000 * 1.15 = 2300.
    busy[2].outputTokens = 2000;
    // The y range is the highest single value plus 15 percent, not the sum of input and output: 10
    // and 5 give 11.5. A peak of zero is treated as 1. The x range is the last day's index but at
    // least 1, so one day or none still has a width. The steps fit a whole-number division of the
    // days by 5, at least 1: 23 gives 4 and 90 gives 18.
    const Case cases[] = {
        {"one day", daysOf(1, 10, 5), 1, 11.5, 1},
        {"no tokens at all", daysOf(7), 6, 1.15, 1},
        {"four days", busy, 3, 2300, 1},
        {"twenty-three days", daysOf(23, 1, 1), 22, 1.15, 4},
        {"ninety days", daysOf(90, 1, 1), 89, 1.15, 18},
        {"no days", {}, 1, 1.15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TokenTrendPlan plan = tokenTrendPlan(c.days);
        EXPECT_DOUBLE_EQ(plan.xMax, c.xMax);
        EXPECT_DOUBLE_EQ(plan.yMax, c.yMax);
        EXPECT_EQ(plan.labelStep, c.labelStep);
    }
    const QList<DailyTokenUsage> days = daysOf(3);
    EXPECT_EQ(dayAxisLabel(days, 0), QStringLiteral("12/1"));
    // An index outside the days, past the end or negative, gives an empty label.
    EXPECT_EQ(dayAxisLabel(days, 3), QString());
    EXPECT_EQ(dayAxisLabel(days, -1), QString());
    // The index counts from zero and the shown rank from one, so index 5 of 6 is #6 and index 6 is
    // already outside.
    EXPECT_EQ(modelAxisLabel(5, 6), QStringLiteral("#6"));
    EXPECT_EQ(modelAxisLabel(6, 6), QString());
}

TEST(UsageAnalyticsRecordsTest, ASummaryBecomesRecordsInTheNodeAgentsOrder)
{
    llm::UsageAnalyticsSummary summary;
    summary.mutable_range_start()->set_seconds(1765584000);   // 2025-12-13T00:00:00Z
    // This is 604799 seconds after the start, one second short of seven days; the nanos add the
    // .999 that the millisecond text below must keep.
    summary.mutable_range_end()->set_seconds(1766188799);
    summary.mutable_range_end()->set_nanos(999000000);
    summary.set_prompt_token_count(1200);
    summary.set_completion_token_count(300);
    summary.set_message_count(9);
    summary.set_token_reported_message_count(7);
    summary.set_tool_call_count(5);
    auto* day = summary.add_daily_tokens();
    day->mutable_date()->set_year(2025);
    day->mutable_date()->set_month(12);
    day->mutable_date()->set_day(19);
    day->set_prompt_token_count(1200);
    day->set_completion_token_count(300);
    day->set_message_count(9);
    auto* model = summary.add_models();
    model->set_provider_id("p-ollama");
    model->set_provider_backend(llm::PROVIDER_BACKEND_OLLAMA);
    model->set_model_name("qwen3:8b");
    model->set_prompt_token_count(1200);
    auto* tool = summary.add_tools();
    tool->set_tool_name("web_search");
    tool->set_call_count(5);
    tool->set_completed_count(3);
    auto* odd = summary.add_tools();
    odd->set_tool_name("odd");
    odd->set_call_count(1);
    // More completed than called, to try the lower limit of the not completed count.
    odd->set_completed_count(4);
    summary.add_skills()->set_skill_id("skill.report");
    auto* titled = summary.add_skills();
    titled->set_skill_id("skill.mail");
    titled->set_title("邮件助手");
    titled->set_participating_run_count(2);

    const UsageAnalytics usage = usageAnalyticsFrom(summary);
    EXPECT_EQ(usage.rangeStart.toString(Qt::ISODateWithMs), QStringLiteral("2025-12-13T00:00:00.000Z"));
    EXPECT_EQ(usage.rangeEnd.toString(Qt::ISODateWithMs), QStringLiteral("2025-12-19T23:59:59.999Z"));
    EXPECT_EQ(usage.inputTokens, 1200);
    EXPECT_EQ(usage.tokenReportedMessageCount, 7);
    ASSERT_EQ(usage.dailyTokens.size(), 1);
    EXPECT_EQ(usage.dailyTokens.front().date, QDate(2025, 12, 19));
    ASSERT_EQ(usage.models.size(), 1);
    EXPECT_EQ(usage.models.front().vendor, QStringLiteral("Ollama"));
    ASSERT_EQ(usage.tools.size(), 2);
    EXPECT_EQ(usage.tools.front().completedCount, 3);
    EXPECT_EQ(usage.tools.front().notCompletedCount(), 2);
    // A completed count above the calls is held to the calls: nothing goes negative.
    EXPECT_EQ(usage.tools.back().notCompletedCount(), 0);
    // Without a title the skill shows its id; the second skill shows its title.
    EXPECT_EQ(usage.skills.front().displayName(), QStringLiteral("skill.report"));
    EXPECT_EQ(usage.skills.back().displayName(), QStringLiteral("邮件助手"));
}

TEST(UsageAnalyticsRecordsTest, TheDemoWeekEndsTodayInTheAskedTimeZone)
{
    llm::GetUsageAnalyticsRequest request;
    request.set_days(30);
    request.set_utc_offset_minutes(480);
    // 2026-12-18T20:30:00Z is already the 19th at UTC+8.
    const auto now = std::chrono::sys_days(std::chrono::year(2026) / 12 / 18) + std::chrono::hours(20) + std::chrono::minutes(30);
    const UsageAnalytics usage = usageAnalyticsFrom(test::demoUsageAnalytics(request, now));
    ASSERT_EQ(usage.dailyTokens.size(), 30);
    EXPECT_EQ(usage.dailyTokens.last().date, QDate(2026, 12, 19));
    // Thirty days with the 19th included reach back 29 days, to 20 November.
    EXPECT_EQ(usage.dailyTokens.first().date, QDate(2026, 11, 20));
    // Midnight of 20 November at UTC+8 is 16:00 UTC on the day before.
    EXPECT_EQ(usage.rangeStart.toString(Qt::ISODate), QStringLiteral("2026-11-19T16:00:00Z"));
    std::int64_t lastWeek = 0;
    // Indexes 23 to 29 are the last seven of the thirty days. Their sum equals the total for the
    // whole period, so the earlier 23 days add nothing to it.
    for (int i = 23; i < 30; ++i)
        lastWeek += usage.dailyTokens.at(i).inputTokens;
    EXPECT_GT(lastWeek, 0);
    EXPECT_EQ(lastWeek, usage.inputTokens);
    EXPECT_EQ(usage.models.size(), 3);
}

} // namespace
} // namespace tolvane::usage
