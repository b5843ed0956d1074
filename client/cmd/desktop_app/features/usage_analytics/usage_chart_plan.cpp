/*
 * Pure arithmetic and label text for the charts, with ranges and steps that stay above zero even
 * for an empty list.
 */
#include "features/usage_analytics/usage_chart_plan.h"

#include <algorithm>

namespace tolvane::usage {
namespace {

constexpr double kHeadroom = 1.15;
constexpr int kBottomLabels = 5;

} // namespace

TokenTrendPlan tokenTrendPlan(const QList<DailyTokenUsage>& days)
{
    const int n = static_cast<int>(days.size());
    std::int64_t busiest = 1;
    for (const DailyTokenUsage& day : days)
        busiest = std::max({busiest, day.inputTokens, day.outputTokens});
    // 30 days give an x range ending at 29 and a label step of 6; 7 days give a step of 1, so all
    // seven are labelled.
    return {static_cast<double>(std::max(n - 1, 1)), kHeadroom * static_cast<double>(busiest),
        std::max(n / kBottomLabels, 1)};
}

QString dayAxisLabel(const QList<DailyTokenUsage>& days, int index)
{
    if (index < 0 || index >= days.size())
        return {};
    const QDate date = days.at(index).date;
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}

QString modelAxisLabel(int index, int groupCount)
{
    if (index < 0 || index >= groupCount)
        return {};
    return QStringLiteral("#%1").arg(index + 1);
}

} // namespace tolvane::usage
