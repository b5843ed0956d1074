/*
 * Loads the audit list through the gateway in two published steps, first a loading state and then
 * the outcome. Since the notifier can be destroyed during the wait, load checks its lifetime token
 * before it touches a member again.
 */
#include "features/mcp/state/mcp_install_audits_notifier.h"

#include "core/state/ref.h"

namespace tolvane {

MCPInstallAuditsNotifier::MCPInstallAuditsNotifier(std::shared_ptr<MCPFeatureGateway> gateway)
    : gateway_(std::move(gateway))
{
}

QCoro::Task<void> MCPInstallAuditsNotifier::load()
{
    const std::weak_ptr<bool> alive = alive_;
    MCPInstallAuditsState loading = state();
    loading.isLoading = true;
    loading.failure.reset();
    setState(std::move(loading));
    QCoro::Task<MCPInstallAuditsResult> listing = gateway_->listMCPInstallAudits(kAuditLimit, 0);
    auto outcome = co_await attemptMcp(std::move(listing), MCPFeatureFailure::loadInstallAudits);
    if (alive.expired())
        co_return;
    // Read afresh after the wait, so the result is laid over the current state and not over the
    // copy taken before the call. On failure, records and total stay as they are.
    MCPInstallAuditsState next = state();
    next.isLoading = false;
    next.failure = failureOf(outcome);
    if (auto* result = std::get_if<MCPInstallAuditsResult>(&outcome)) {
        next.records = std::move(result->records);
        next.total = result->total;
    }
    setState(std::move(next));
}

const NotifierProvider<MCPInstallAuditsNotifier> mcpInstallAuditsProvider{"mcpInstallAuditsProvider",
    [](Ref& ref) { return std::make_unique<MCPInstallAuditsNotifier>(ref.read(mcpFeatureGatewayProvider)); },
    {&mcpFeatureGatewayProvider}};

} // namespace tolvane
