/*
 * Prepares the usage analytics request and derives display values from the answer. The period is
 * checked before a request is built, and the offset is taken from the time passed in, not from a
 * clock read here.
 */
#include "features/llm/data/runs/usage_analytics_values.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

namespace UsageAnalytics {

llm::GetUsageAnalyticsRequest request(std::uint32_t days, const QDateTime& now)
{
    if (days != 7 && days != 30 && days != 90)
        throw LlmRequestError("usage period is not 7, 30 or 90 days");
    llm::GetUsageAnalyticsRequest request;
    request.set_days(days);
    request.set_utc_offset_minutes(utcOffsetMinutes(now));
    return request;
}

// The offset is the one in force at `now`, daylight saving included, so one zone can give 60 in
// winter and 120 in summer. An offset of +05:30 is 19800 seconds and gives 330; -03:30 gives -210.
std::int32_t utcOffsetMinutes(const QDateTime& now)
{
    // Integer division truncates toward zero, also for zones west of UTC.
    return now.offsetFromUtc() / 60;
}

QString providerVendorName(llm::ProviderBackendType backend)
{
    switch (backend) {
    case llm::PROVIDER_BACKEND_OLLAMA:
        return QStringLiteral("Ollama");
    case llm::PROVIDER_BACKEND_OPENAI:
        return QStringLiteral("OpenAI");
    case llm::PROVIDER_BACKEND_ZHIPU:
        return QStringLiteral("Zhipu");
    case llm::PROVIDER_BACKEND_DEEPSEEK:
        return QStringLiteral("DeepSeek");
    case llm::PROVIDER_BACKEND_DASHSCOPE:
        return QStringLiteral("DashScope");
    case llm::PROVIDER_BACKEND_ANTHROPIC:
        return QStringLiteral("Anthropic");
    case llm::PROVIDER_BACKEND_MOONSHOT:
        return QStringLiteral("Moonshot");
    case llm::PROVIDER_BACKEND_CUSTOM_OPENAI:
        return QStringLiteral("OpenAI API");
    // Also catches enum values this switch does not list.
    default:
        return QStringLiteral("Unknown");
    }
}

std::uint32_t notCompletedCount(const llm::ToolUsageActivity& tool)
{
    // Compared before subtracting because the result is unsigned: 3 calls with 5 completed would
    // otherwise wrap to 4294967294 instead of giving 0.
    return tool.call_count() > tool.completed_count() ? tool.call_count() - tool.completed_count() : 0;
}

} // namespace UsageAnalytics

} // namespace tolvane
