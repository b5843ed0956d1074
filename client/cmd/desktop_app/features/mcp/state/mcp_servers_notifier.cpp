/*
 * Carries out changes to the configured servers and keeps the published list in step with them. A
 * change runs through attemptMcp, and only a successful one goes on to changed, which reloads the
 * list and then calls the capability callback. Methods that wait hold a weak pointer to alive_
 * wherever they use the notifier afterwards, because it may be destroyed meanwhile. Cancelling an
 * upgrade stays outside this path.
 */
#include "features/mcp/state/mcp_servers_notifier.h"

#include "core/state/ref.h"

namespace tolvane {

MCPServersNotifier::MCPServersNotifier(std::shared_ptr<MCPFeatureGateway> gateway,
    MCPCapabilityChanged capabilityChanged)
    : gateway_(std::move(gateway)), capabilityChanged_(std::move(capabilityChanged))
{
}

QCoro::Task<void> MCPServersNotifier::load()
{
    const std::weak_ptr<bool> alive = alive_;
    // The failure of an earlier load is left in the state while this one runs; it is replaced only
    // when the outcome is known.
    MCPServersState loading = state();
    loading.isLoading = true;
    setState(std::move(loading));
    QCoro::Task<std::vector<MCPServer>> listing = gateway_->listMCPServers();
    MCPOutcome<std::vector<MCPServer>> outcome = co_await attemptMcp(std::move(listing), MCPFeatureFailure::loadServers);
    if (alive.expired())
        co_return;
    // Taken again after the wait so that the outcome is applied to the current state. The server
    // list is replaced only when the outcome holds one.
    MCPServersState next = state();
    next.isLoading = false;
    next.failure = failureOf(outcome);
    if (auto* servers = std::get_if<std::vector<MCPServer>>(&outcome))
        next.servers = std::move(*servers);
    setState(std::move(next));
}

// The callback comes after the reload, so whoever it wakes finds the new list published. It is
// called even when the reload failed, since the change itself went through. load also returns
// normally when the notifier has gone, hence the second check before capabilityChanged_ is used.
QCoro::Task<void> MCPServersNotifier::changed()
{
    const std::weak_ptr<bool> alive = alive_;
    co_await load();
    if (!alive.expired())
        capabilityChanged_();
}

// The caller has already made the gateway call and passes its task in. If the notifier is
// destroyed while the change runs, the reload and the announcement are skipped, but the caller
// still gets the outcome of the change.
template <class T>
QCoro::Task<MCPOutcome<T>> MCPServersNotifier::changeAndReload(QCoro::Task<T> change, MCPFeatureFailure kind)
{
    const std::weak_ptr<bool> alive = alive_;
    auto outcome = co_await attemptMcp(std::move(change), kind);
    if (!failureOf(outcome) && !alive.expired())
        co_await changed();
    co_return outcome;
}

QCoro::Task<std::optional<MCPFeatureFailure>> MCPServersNotifier::addServer(MCPServerDraft draft)
{
    QCoro::Task<MCPServer> adding = gateway_->addMCPServer(std::move(draft));
    auto changing = changeAndReload(std::move(adding), MCPFeatureFailure::addServer);
    const auto outcome = co_await changing;
    // The server returned by the gateway is dropped; the reload has already fetched the list.
    co_return failureOf(outcome);
}

QCoro::Task<std::optional<MCPFeatureFailure>> MCPServersNotifier::updateServer(MCPServerChange change)
{
    QCoro::Task<MCPServer> updating = gateway_->updateMCPServer(std::move(change));
    auto changing = changeAndReload(std::move(updating), MCPFeatureFailure::updateServer);
    const auto outcome = co_await changing;
    co_return failureOf(outcome);
}

QCoro::Task<std::optional<MCPFeatureFailure>> MCPServersNotifier::removeServer(QString serverId,
    QByteArray dependencyImpactDigest, bool userConfirmedDependencyImpacts)
{
    // Removal yields no value, so attemptMcp returns an optional failure here and not an
    // MCPOutcome. That does not fit changeAndReload, and its steps are repeated by hand.
    const std::weak_ptr<bool> alive = alive_;
    QCoro::Task<void> removing = gateway_->removeMCPServer(std::move(serverId), std::move(dependencyImpactDigest),
        userConfirmedDependencyImpacts);
    const auto failure = co_await attemptMcp(std::move(removing), MCPFeatureFailure::removeServer);
    if (!failure && !alive.expired())
        co_await changed();
    co_return failure;
}

QCoro::Task<MCPOutcome<int>> MCPServersNotifier::refreshTools(QString serverId)
{
    QCoro::Task<int> refreshing = gateway_->refreshMCPTools(std::move(serverId));
    auto changing = changeAndReload(std::move(refreshing), MCPFeatureFailure::refreshTools);
    co_return co_await changing;
}

QCoro::Task<MCPOutcome<MCPInstallResult>> MCPServersNotifier::installServer(MCPServerInstallPlan plan,
    std::vector<MCPInstallSecretInput> secrets)
{
    QCoro::Task<MCPInstallResult> installing = gateway_->installMCPServer(std::move(plan), std::move(secrets));
    auto changing = changeAndReload(std::move(installing), MCPFeatureFailure::installServer);
    co_return co_await changing;
}

QCoro::Task<MCPOutcome<MCPInstallResult>> MCPServersNotifier::upgradeServer(MCPServerUpgradePlan plan,
    std::vector<MCPInstallSecretInput> secrets)
{
    QCoro::Task<MCPInstallResult> upgrading = gateway_->upgradeMCPServer(std::move(plan), std::move(secrets));
    auto changing = changeAndReload(std::move(upgrading), MCPFeatureFailure::upgradeServer);
    co_return co_await changing;
}

QCoro::Task<bool> MCPServersNotifier::cancelUpgrade(QString sessionId)
{
    QCoro::Task<bool> cancelling = gateway_->cancelMCPServerUpgrade(std::move(sessionId));
    const auto outcome = co_await attemptMcp(std::move(cancelling), MCPFeatureFailure::cancelUpgrade);
    // A failed call leaves this pointer null, so both a failure and an answer of false give the
    // caller false. Only the failure is reported.
    const bool* accepted = std::get_if<bool>(&outcome);
    co_return accepted && *accepted;
}

const NotifierProvider<MCPServersNotifier> mcpServersProvider{"mcpServersProvider",
    [](Ref& ref) {
        return std::make_unique<MCPServersNotifier>(ref.read(mcpFeatureGatewayProvider),
            ref.read(mcpCapabilityChangedProvider));
    },
    {&mcpFeatureGatewayProvider, &mcpCapabilityChangedProvider}};

} // namespace tolvane
