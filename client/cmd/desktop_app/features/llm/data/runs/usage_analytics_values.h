#pragma once

// Usage analytics of the last 7, 30 or 90 days: the request with the local time zone's offset and
// the few values the app derives from the answer.

#include "brivanta/facade/llm/runs.pb.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace UsageAnalytics {

// Throws LlmRequestError for any period but 7, 30 or 90 days. `now` is a local time: its offset
// from UTC, in whole minutes truncated toward zero, names the calendar of the answer.
llm::GetUsageAnalyticsRequest request(std::uint32_t days, const QDateTime& now);
std::int32_t utcOffsetMinutes(const QDateTime& now);

// "Ollama", the model services by name, "OpenAI API" for a custom service, "Unknown" otherwise.
QString providerVendorName(llm::ProviderBackendType backend);
// Calls that did not complete (never below 0).
std::uint32_t notCompletedCount(const llm::ToolUsageActivity& tool);

} // namespace UsageAnalytics

} // namespace tolvane
