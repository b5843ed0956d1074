#pragma once

// The usage figures per period. A member per number of days (7, 30 or 90) is made when its period
// is first shown and kept, so switching periods shows the earlier answer at once; it fetches again
// when invalidated (refresh, retry) or when the active space changes.
//
//   auto& thirty = scope.read(usageAnalyticsProvider(30));   // AsyncValue<usage::UsageAnalytics>
//   scope.invalidate(usageAnalyticsProvider(30));             // refresh

#include "features/usage_analytics/domain/usage_analytics.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace tolvane {

// Loads one period for a local time zone offset; the only way the family reaches the node agent.
using UsageAnalyticsLoader = std::function<QCoro::Task<usage::UsageAnalytics>(int days, std::chrono::seconds utcOffset)>;

class UsageAnalyticsNotifier : public AsyncValueNotifier<usage::UsageAnalytics> {
public:
    explicit UsageAnalyticsNotifier(QCoro::Task<usage::UsageAnalytics> task) { load(std::move(task)); }
};

extern const Provider<UsageAnalyticsLoader> usageAnalyticsLoaderProvider;
extern const NotifierProviderFamily<UsageAnalyticsNotifier, int> usageAnalyticsProvider;

} // namespace tolvane
