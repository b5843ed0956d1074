/*
 * Lists the tools and switches single ones on or off through the gateway. A switch is sent first
 * and shown only once it has succeeded, by patching the published list without a reload. Both
 * operations check after their wait that the notifier still exists before they touch its state.
 */
#include "features/mcp/state/mcp_tools_notifier.h"

#include "core/state/ref.h"

namespace tolvane {

MCPToolsNotifier::MCPToolsNotifier(std::shared_ptr<MCPFeatureGateway> gateway, MCPCapabilityChanged capabilityChanged)
    : gateway_(std::move(gateway)), capabilityChanged_(std::move(capabilityChanged))
{
}

QCoro::Task<void> MCPToolsNotifier::load()
{
    const std::weak_ptr<bool> alive = alive_;
    MCPToolsState loading = state();
    loading.isLoading = true;
    setState(std::move(loading));
    QCoro::Task<std::vector<MCPTool>> listing = gateway_->listMCPTools();
    auto outcome = co_await attemptMcp(std::move(listing), MCPFeatureFailure::loadTools);
    if (alive.expired())
        co_return;
    MCPToolsState next = state();
    next.isLoading = false;
    next.failure = failureOf(outcome);
    if (auto* tools = std::get_if<std::vector<MCPTool>>(&outcome))
        next.tools = std::move(*tools);
    setState(std::move(next));
}

QCoro::Task<std::optional<MCPFeatureFailure>> MCPToolsNotifier::setToolEnabled(QString toolId, bool enabled)
{
    const std::weak_ptr<bool> alive = alive_;
    // The id is copied into the call because the loop below compares against it after the wait.
    QCoro::Task<void> switching = gateway_->setMCPToolEnabled(toolId, enabled);
    const auto failure = co_await attemptMcp(std::move(switching), MCPFeatureFailure::updateTool);
    // One return serves both cases: a failed switch hands back its kind, while a successful one
    // whose notifier has gone returns nullopt without publishing.
    if (failure || alive.expired())
        co_return failure;
    MCPToolsState next = state();
    // If the id is not in the list, the entries stay as they are, yet the capability change is
    // still announced because the gateway accepted the switch.
    for (MCPTool& tool : next.tools) {
        if (tool.toolId == toolId)
            tool = tool.copyWith(enabled);
    }
    setState(std::move(next));
    // Called after setState, so listeners that read this notifier see the switched tool.
    capabilityChanged_();
    co_return std::nullopt;
}

const NotifierProvider<MCPToolsNotifier> mcpToolsProvider{"mcpToolsProvider",
    [](Ref& ref) {
        return std::make_unique<MCPToolsNotifier>(ref.read(mcpFeatureGatewayProvider),
            ref.read(mcpCapabilityChangedProvider));
    },
    {&mcpFeatureGatewayProvider, &mcpCapabilityChangedProvider}};

} // namespace tolvane
