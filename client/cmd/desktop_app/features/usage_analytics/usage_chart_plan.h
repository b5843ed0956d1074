#pragma once

// The shape of the usage charts worked out from the figures alone: the token trend's ranges and
// which days carry a bottom label, and the model groups that are drawn.
//
//   const TokenTrendPlan plan = tokenTrendPlan(usage.dailyTokens);   // x 0..xMax, y 0..yMax

#include "features/usage_analytics/domain/usage_analytics.h"

namespace tolvane::usage {

inline constexpr int kMaxModelGroups = 6;
inline constexpr int kMaxActivityRows = 8;

struct TokenTrendPlan {
    double xMax = 1;
    double yMax = 1.15;
    int labelStep = 1;   // a bottom label every this many days
};

// x from 0 to max(n − 1, 1); y from 0 to 1.15 × max(1, the busiest day's input or output).
TokenTrendPlan tokenTrendPlan(const QList<DailyTokenUsage>& days);
// "M/d" of the day at `index`, or empty outside the list.
QString dayAxisLabel(const QList<DailyTokenUsage>& days, int index);
// "#1" for the first of the drawn groups; empty outside them.
QString modelAxisLabel(int index, int groupCount);

} // namespace tolvane::usage
