#pragma once

// Usage of the active space over one period as the node agent counts it: tokens, responses and
// tool calls, one row per calendar day, per model, per tool and per skill, in the node agent's order.
//
//   usage::UsageAnalytics figures = usage::usageAnalyticsFrom(co_await metrics.getUsageAnalytics(30, offset));
//
// The records live in their own namespace: the data layer's request helpers already take the
// name UsageAnalytics in tolvane.

#include "brivanta/facade/llm/runs.pb.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace tolvane::usage {

struct DailyTokenUsage {
    QDate date;
    std::int64_t inputTokens = 0;
    std::int64_t outputTokens = 0;
    int messageCount = 0;

    friend bool operator==(const DailyTokenUsage&, const DailyTokenUsage&) = default;
};

struct ModelTokenUsage {
    QString providerId;
    QString vendor;
    QString modelName;
    std::int64_t inputTokens = 0;
    std::int64_t outputTokens = 0;

    friend bool operator==(const ModelTokenUsage&, const ModelTokenUsage&) = default;
};

struct ToolUsageActivity {
    QString toolName;
    int callCount = 0;
    int completedCount = 0;

    int notCompletedCount() const { return callCount - completedCount; }
    friend bool operator==(const ToolUsageActivity&, const ToolUsageActivity&) = default;
};

struct SkillUsageActivity {
    QString skillId;
    QString title;
    int participatingRunCount = 0;

    // The title, or the id when there is none.
    QString displayName() const { return title.isEmpty() ? skillId : title; }
    friend bool operator==(const SkillUsageActivity&, const SkillUsageActivity&) = default;
};

struct UsageAnalytics {
    QDateTime rangeStart;   // UTC
    QDateTime rangeEnd;     // UTC
    std::int64_t inputTokens = 0;
    std::int64_t outputTokens = 0;
    int messageCount = 0;
    int tokenReportedMessageCount = 0;
    int toolCallCount = 0;
    QList<DailyTokenUsage> dailyTokens;
    QList<ModelTokenUsage> models;
    QList<ToolUsageActivity> tools;
    QList<SkillUsageActivity> skills;

    friend bool operator==(const UsageAnalytics&, const UsageAnalytics&) = default;
};

UsageAnalytics usageAnalyticsFrom(const brivanta::facade::llm::UsageAnalyticsSummary& summary);

} // namespace tolvane::usage
