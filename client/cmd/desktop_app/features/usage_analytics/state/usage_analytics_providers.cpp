/*
 * Connects the usage figures to the node agent. Each family member calls the loader as it is built
 * and hands the running task to its notifier; the loader sits behind a provider of its own, so it
 * can be replaced without touching the family.
 */
#include "features/usage_analytics/state/usage_analytics_providers.h"

#include "features/chat/engine/llm_grpc_service.h"

#include "core/async/clock.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {
namespace {

QCoro::Task<usage::UsageAnalytics> loadFromNodeAgent(int days, std::chrono::seconds utcOffset)
{
    QCoro::Task<llm::UsageAnalyticsSummary> loading =
        LLMGrpcService::instance().metrics().getUsageAnalytics(static_cast<std::uint32_t>(days), utcOffset);
    const llm::UsageAnalyticsSummary summary = co_await std::move(loading);
    co_return usage::usageAnalyticsFrom(summary);
}

} // namespace

const Provider<UsageAnalyticsLoader> usageAnalyticsLoaderProvider{
    "usageAnalyticsLoaderProvider", [](Ref&) { return UsageAnalyticsLoader(loadFromNodeAgent); }};

const NotifierProviderFamily<UsageAnalyticsNotifier, int> usageAnalyticsProvider{"usageAnalyticsProvider",
    [](Ref& ref, const int& days) {
        // The id is not passed on; watching it is what rebuilds the member when the space changes.
        ref.watch(activeSpaceIdProvider);
        const UsageAnalyticsLoader& load = ref.read(usageAnalyticsLoaderProvider);
        // Taken anew for each fetch, so a refresh follows a changed time zone; UTC+8 gives 28800
        // seconds.
        const std::chrono::seconds offset(clock().nowUtc().toLocalTime().offsetFromUtc());
        return std::make_unique<UsageAnalyticsNotifier>(load(days, offset));
    },
    {&activeSpaceIdProvider, &usageAnalyticsLoaderProvider}};

} // namespace tolvane
