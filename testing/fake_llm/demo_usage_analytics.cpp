#include "testing/fake_llm/demo_usage_analytics.h"


#include <array>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kBusyDays = 7;

struct DemoDay {
    std::uint64_t input;
    std::uint64_t output;
    std::uint32_t responses;
};

// Oldest first; the last entry is today.
constexpr std::array<DemoDay, kBusyDays> kWeek{{
    {18400, 5200, 12}, {26100, 7900, 17}, {9800, 3100, 6}, {0, 0, 0}, {31500, 11200, 21}, {22800, 6400, 15},
    {14200, 4800, 9}}};

using namespace std::chrono;

void setTime(google::protobuf::Timestamp* stamp, system_clock::time_point time)
{
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    stamp->set_seconds(ms / 1000);
    stamp->set_nanos(static_cast<std::int32_t>(ms % 1000) * 1000000);
}

} // namespace

llm::UsageAnalyticsSummary demoUsageAnalytics(const llm::GetUsageAnalyticsRequest& request, system_clock::time_point now)
{
    const minutes offset(request.utc_offset_minutes());
    const sys_days today = floor<days>(now + offset);
    const int dayCount = request.days() == 0 ? 30 : static_cast<int>(request.days());
    const sys_days first = today - days(dayCount - 1);

    llm::UsageAnalyticsSummary summary;
    setTime(summary.mutable_range_start(), first - offset);
    setTime(summary.mutable_range_end(), now);
    std::uint64_t input = 0;
    std::uint64_t output = 0;
    std::uint32_t responses = 0;
    for (int index = 0; index < dayCount; ++index) {
        const year_month_day date(first + days(index));
        const int fromEnd = dayCount - 1 - index;
        const DemoDay day = fromEnd < kBusyDays ? kWeek.at(kBusyDays - 1 - fromEnd) : DemoDay{0, 0, 0};
        auto* entry = summary.add_daily_tokens();
        entry->mutable_date()->set_year(static_cast<int>(date.year()));
        entry->mutable_date()->set_month(static_cast<int>(static_cast<unsigned>(date.month())));
        entry->mutable_date()->set_day(static_cast<int>(static_cast<unsigned>(date.day())));
        entry->set_prompt_token_count(day.input);
        entry->set_completion_token_count(day.output);
        entry->set_message_count(day.responses);
        input += day.input;
        output += day.output;
        responses += day.responses;
    }
    summary.set_prompt_token_count(input);
    summary.set_completion_token_count(output);
    summary.set_total_token_count(input + output);
    summary.set_message_count(responses);
    summary.set_token_reported_message_count(responses > 3 ? responses - 3 : responses);
    summary.set_run_count(responses);

    const struct {
        const char* provider;
        llm::ProviderBackendType backend;
        const char* model;
        double share;
    } models[] = {{"demo-ollama", llm::PROVIDER_BACKEND_OLLAMA, "qwen3:8b", 0.55},
        {"demo-openai", llm::PROVIDER_BACKEND_OPENAI, "gpt-4.1-mini", 0.35},
        {"demo-openai", llm::PROVIDER_BACKEND_OPENAI, "text-embedding-3-small", 0.10}};
    for (const auto& model : models) {
        auto* entry = summary.add_models();
        entry->set_provider_id(model.provider);
        entry->set_provider_backend(model.backend);
        entry->set_model_name(model.model);
        entry->set_prompt_token_count(static_cast<std::uint64_t>(static_cast<double>(input) * model.share));
        entry->set_completion_token_count(static_cast<std::uint64_t>(static_cast<double>(output) * model.share));
    }

    const struct {
        const char* name;
        std::uint32_t calls;
        std::uint32_t completed;
    } tools[] = {{"web_search", 14, 13}, {"read_file", 22, 22}, {"run_terminal", 6, 4}, {"write_file", 5, 5}};
    std::uint32_t calls = 0;
    for (const auto& tool : tools) {
        auto* entry = summary.add_tools();
        entry->set_tool_name(tool.name);
        entry->set_call_count(tool.calls);
        entry->set_completed_count(tool.completed);
        calls += tool.calls;
    }
    summary.set_tool_call_count(calls);

    auto* report = summary.add_skills();
    report->set_skill_id("skill.weekly-report");
    report->set_title("周报助手");
    report->set_participating_run_count(5);
    summary.add_skills()->set_skill_id("skill.meeting-notes");
    summary.mutable_skills(1)->set_participating_run_count(2);
    summary.set_skill_participating_run_count(7);
    return summary;
}

} // namespace tolvane::test
