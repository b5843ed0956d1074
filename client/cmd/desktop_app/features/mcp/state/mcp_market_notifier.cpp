/*
 * Fetches the market listing into the notifier's state and asks the gateway for install and
 * upgrade plans. Only load publishes state; the two prepare methods hand their plan or failure
 * straight to the caller. All three run the gateway call through attemptMcp, so a failed call is
 * reported there and comes back as a value.
 */
#include "features/mcp/state/mcp_market_notifier.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

// An empty target system becomes nullopt, so the gateway is told that none was given and does not
// receive an empty string.
std::optional<QString> targetOsOf(const MCPMarketEntry& entry)
{
    if (entry.targetOs.isEmpty())
        return std::nullopt;
    return entry.targetOs;
}

} // namespace

MCPMarketNotifier::MCPMarketNotifier(std::shared_ptr<MCPFeatureGateway> gateway) : gateway_(std::move(gateway)) {}

QCoro::Task<void> MCPMarketNotifier::load(QString keyword)
{
    const std::weak_ptr<bool> alive = alive_;
    MCPMarketState loading = state();
    loading.isLoading = true;
    // Copied, not moved, because the gateway call below still needs the keyword.
    loading.keyword = keyword;
    loading.failure.reset();
    setState(std::move(loading));
    QCoro::Task<MCPMarketEntriesResult> listing = gateway_->listMCPMarketEntries(keyword, kEntryLimit, 0);
    auto outcome = co_await attemptMcp(std::move(listing), MCPFeatureFailure::loadMarket);
    if (alive.expired())
        co_return;
    MCPMarketState next = state();
    next.isLoading = false;
    next.failure = failureOf(outcome);
    if (auto* result = std::get_if<MCPMarketEntriesResult>(&outcome)) {
        next.entries = std::move(result->entries);
        next.total = result->total;
        next.targetOs = result->targetOs;
        next.lastSyncedAt = result->lastSyncedAt;
        // The listing itself worked here, so failureOf gave nothing and the new entries are
        // already in place. The synchronisation failure is therefore reported by hand and set
        // beside them.
        if (!result->lastError.isEmpty()) {
            reportMCPFeatureFailure(MCPFeatureFailure::syncMarket);
            next.failure = MCPFeatureFailure::syncMarket;
        }
    }
    setState(std::move(next));
}

QCoro::Task<MCPOutcome<MCPServerInstallPlan>> MCPMarketNotifier::prepareInstall(MCPMarketEntry entry)
{
    // Nothing of the notifier is used after the wait, so no lifetime check is needed.
    QCoro::Task<MCPServerInstallPlan> preparing = gateway_->prepareMCPServerInstall(entry.marketId, targetOsOf(entry));
    co_return co_await attemptMcp(std::move(preparing), MCPFeatureFailure::prepareInstall);
}

QCoro::Task<MCPOutcome<MCPServerUpgradePlan>> MCPMarketNotifier::prepareUpgrade(MCPMarketEntry entry, QString serverId)
{
    QCoro::Task<MCPServerUpgradePlan> preparing =
        gateway_->prepareMCPServerUpgrade(entry.marketId, std::move(serverId), targetOsOf(entry));
    co_return co_await attemptMcp(std::move(preparing), MCPFeatureFailure::prepareUpgrade);
}

const NotifierProvider<MCPMarketNotifier> mcpMarketProvider{"mcpMarketProvider",
    [](Ref& ref) { return std::make_unique<MCPMarketNotifier>(ref.read(mcpFeatureGatewayProvider)); },
    {&mcpFeatureGatewayProvider}};

} // namespace tolvane
