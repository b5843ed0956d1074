/*
 * Turns the node agent's protobuf summary into the plain Qt records the usage views draw. Unsigned
 * wire counts pass through two clamping helpers on the way into signed fields, and rows are
 * appended in the order received, without sorting or merging.
 */
#include "features/usage_analytics/domain/usage_analytics.h"

#include "features/llm/data/runs/usage_analytics_values.h"


#include <algorithm>
#include <limits>

namespace tolvane::usage {
namespace {

namespace llm = brivanta::facade::llm;

QDateTime utcOf(const google::protobuf::Timestamp& stamp)
{
    // Whole milliseconds are kept and the rest is cut off: 1 s and 234567890 ns become 1234 ms.
    return QDateTime::fromMSecsSinceEpoch(stamp.seconds() * 1000 + stamp.nanos() / 1000000, Qt::UTC);
}

// Counts beyond what the views can hold are shown at their largest.
std::int64_t tokens(std::uint64_t count)
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::int64_t>::max()));
}

int count(std::uint32_t value)
{
    // Without the clamp 3000000000 would turn negative; it becomes 2147483647.
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

UsageAnalytics usageAnalyticsFrom(const llm::UsageAnalyticsSummary& summary)
{
    UsageAnalytics usage;
    usage.rangeStart = utcOf(summary.range_start());
    usage.rangeEnd = utcOf(summary.range_end());
    usage.inputTokens = tokens(summary.prompt_token_count());
    usage.outputTokens = tokens(summary.completion_token_count());
    usage.messageCount = count(summary.message_count());
    usage.tokenReportedMessageCount = count(summary.token_reported_message_count());
    usage.toolCallCount = count(summary.tool_call_count());
    for (const auto& day : summary.daily_tokens())
        usage.dailyTokens.append({QDate(day.date().year(), day.date().month(), day.date().day()),
            tokens(day.prompt_token_count()), tokens(day.completion_token_count()), count(day.message_count())});
    // The qualified tolvane::UsageAnalytics is the data layer's helper; the bare name would find
    // this namespace's record.
    for (const auto& model : summary.models())
        usage.models.append({QString::fromStdString(model.provider_id()),
            tolvane::UsageAnalytics::providerVendorName(model.provider_backend()), QString::fromStdString(model.model_name()),
            tokens(model.prompt_token_count()), tokens(model.completion_token_count())});
    // The completed count is the calls less those not completed: 10 calls with 3 not completed
    // store 7, from which ToolUsageActivity::notCompletedCount() gets 3 back.
    for (const auto& tool : summary.tools())
        usage.tools.append({QString::fromStdString(tool.tool_name()), count(tool.call_count()),
            count(tool.call_count() - tolvane::UsageAnalytics::notCompletedCount(tool))});
    for (const auto& skill : summary.skills())
        usage.skills.append({QString::fromStdString(skill.skill_id()), QString::fromStdString(skill.title()),
            count(skill.participating_run_count())});
    return usage;
}

} // namespace tolvane::usage
