#pragma once

// The demo's usage figures: the last seven days of the asked period carry tokens, responses,
// three models, four tools and two skills; earlier days are zero. Calendar days follow the
// request's UTC offset, ending with the day of `now` there.
//
//   *response->mutable_summary() = demoUsageAnalytics(*request, std::chrono::system_clock::now());
//   response->set_success(true);

#include "brivanta/facade/llm/runs.pb.h"

#include <chrono>

namespace tolvane::test {

brivanta::facade::llm::UsageAnalyticsSummary demoUsageAnalytics(
    const brivanta::facade::llm::GetUsageAnalyticsRequest& request, std::chrono::system_clock::time_point now);

} // namespace tolvane::test
