/*
 * Builds the run workspace's sections as pairs of functions, one that makes a widget and one that
 * puts new data into it, and feeds the current run's state to the execution route. Actions in the
 * widgets come back as invalidations of the views they affect, which then reload. The lambdas hold
 * the scope by reference, so it has to outlive the sections and the bridge's owner.
 */
#include "wiring/run_workspace_sections.h"

#include "features/run_workspace/agents/grpc_run_sub_agent_control_gateway.h"
#include "features/run_workspace/agents/project_memory_review_section.h"
#include "features/run_workspace/agents/run_workspace_connector_actions.h"
#include "features/run_workspace/agents/run_workspace_sub_agent_tile.h"
#include "features/run_workspace/approvals/run_workspace_approval_tile.h"
#include "features/run_workspace/goals/run_workspace_plan_section.h"
#include "features/run_workspace/routes/presentation/execution_route_section.h"
#include "features/run_workspace/routes/state/execution_route_providers.h"
#include "features/run_workspace/routes/state/execution_route_run_inputs.h"
#include "features/run_workspace/routes/state/execution_route_watch_signal_of.h"
#include "features/run_workspace/state/run_view_invalidations.h"
#include "features/run_workspace/state/run_watcher.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "features/chat/engine/llm_grpc_service.h"

#include "core/state/provider_container.h"

#include <memory>

namespace tolvane {
namespace {

void invalidate(ProviderContainer& scope, std::initializer_list<RunView> views)
{
    for (RunView view : views)
        scope.read(runViewInvalidationsProvider).invalidate(view);
}

// Created on the first call and shared by all sub-agent tiles. Tiles receive a reference, which
// stays valid because the static lives until the process ends.
RunSubAgentControlGateway& subAgentGateway()
{
    static GrpcRunSubAgentControlGateway gateway(LLMGrpcService::instance().workspace());
    return gateway;
}

RunWorkspaceRouteSection routeSection()
{
    RunWorkspaceRouteSection route;
    // Both values are required, matching the check in section: with a state but no authority there
    // would be nothing to reload against.
    route.hasState = [](ProviderContainer& scope) {
        return scope.read(currentExecutionRouteStateProvider).has_value()
            && scope.read(currentExecutionRouteAuthorityProvider).has_value();
    };
    route.section = [](ProviderContainer& scope) -> QWidget* {
        const std::optional<ExecutionRouteViewState>& state = scope.read(currentExecutionRouteStateProvider);
        const std::optional<ExecutionRouteAuthority>& authority = scope.read(currentExecutionRouteAuthorityProvider);
        if (!state || !authority)
            return nullptr;
        // The refresh reloads the routes of the run current when it is pressed: the section takes
        // later states in place, so it may outlive the authority it was built for.
        return new ExecutionRouteSection(*state, [&scope] {
            if (const std::optional<ExecutionRouteAuthority>& current = scope.read(currentExecutionRouteAuthorityProvider))
                scope.read(executionRouteControllerProvider(*current)).reload();
        });
    };
    route.refresh = [](ProviderContainer& scope, QWidget* shown) {
        // False means that nothing was updated, either because the widget is null or of another
        // type, or because there is no state to show. The authority isn't checked, since the
        // section's refresh reads it when pressed.
        auto* section = qobject_cast<ExecutionRouteSection*>(shown);
        const std::optional<ExecutionRouteViewState>& state = scope.read(currentExecutionRouteStateProvider);
        if (section == nullptr || !state)
            return false;
        section->setState(*state);
        return true;
    };
    // These are the two providers that hasState and section read; a further provider read there
    // has to be added here too.
    route.watched = {&currentExecutionRouteStateProvider, &currentExecutionRouteAuthorityProvider};
    return route;
}

} // namespace

RunWorkspaceSections productionRunWorkspaceSections(ProviderContainer& scope)
{
    RunWorkspaceSections sections;
    sections.approvalTile.make = [&scope](const RunApproval& approval) -> QWidget* {
        RunApprovalTileSeams seams;
        // An approval touches the run list and the workspace as well as the pending approvals, so
        // all three reload together. Connector actions have a separate callback and reload alone.
        seams.refreshRunApprovals = [&scope] {
            invalidate(scope, {RunView::runList, RunView::workspace, RunView::pendingApprovals});
        };
        seams.refreshConnectorActions = [&scope] { invalidate(scope, {RunView::connectorActions}); };
        return new RunWorkspaceApprovalTile(scope, approval, std::move(seams));
    };
    // The cast is unchecked, here and in the other set functions: each must be given only a widget
    // that its own make returned. The route's refresh differs in checking the type.
    sections.approvalTile.set = [](QWidget* tile, const RunApproval& approval) {
        static_cast<RunWorkspaceApprovalTile*>(tile)->setApproval(approval);
    };
    sections.planSection.make = [&scope](const RunPlan& plan) -> QWidget* { return new RunWorkspacePlanSection(scope, plan); };
    sections.planSection.set = [](QWidget* section, const RunPlan& plan) {
        static_cast<RunWorkspacePlanSection*>(section)->setPlan(plan);
    };
    sections.memoryReview.make = [&scope](const std::vector<ProjectMemory>& candidates) -> QWidget* {
        return new ProjectMemoryReviewSection(scope, candidates,
            [&scope] { invalidate(scope, {RunView::memoryCandidates, RunView::conceptGraph}); });
    };
    sections.memoryReview.set = [](QWidget* section, const std::vector<ProjectMemory>& candidates) {
        static_cast<ProjectMemoryReviewSection*>(section)->setCandidates(candidates);
    };
    sections.connectorActions.make =
        [&scope](const std::vector<brivanta::facade::llm::ConnectorActionAuditRecord>& records) -> QWidget* {
        return new RunWorkspaceConnectorActions(scope, records);
    };
    sections.connectorActions.set =
        [](QWidget* section, const std::vector<brivanta::facade::llm::ConnectorActionAuditRecord>& records) {
        static_cast<RunWorkspaceConnectorActions*>(section)->setRecords(records);
    };
    // The expected run version travels with the sub-agent in both make and set, so an updated tile
    // doesn't keep the version it was built with.
    sections.subAgentTile.make = [&scope](const RunSubAgent& subAgent, std::int64_t expectedRunVersion) -> QWidget* {
        return new RunWorkspaceSubAgentTile(scope, subAgentGateway(), subAgent, expectedRunVersion);
    };
    sections.subAgentTile.set = [](QWidget* tile, const RunSubAgent& subAgent, std::int64_t expectedRunVersion) {
        static_cast<RunWorkspaceSubAgentTile*>(tile)->setSubAgent(subAgent, expectedRunVersion);
    };
    sections.route = routeSection();
    return sections;
}

void bridgeRunToRoutes(ProviderContainer& scope, QObject* owner)
{
    // A child of the owner, so it is destroyed with it. It is also the context of both listeners,
    // which ties them to the owner's life.
    auto* holder = new QObject(owner);
    // The local pointer goes when this function returns; the copy captured by the destroyed
    // handler at the end is what keeps the subscriptions alive.
    auto subscriptions = std::make_shared<std::vector<Subscription>>();
    const auto syncActive = [&scope] {
        scope.read(executionRouteRunIsActiveInputProvider).setState(scope.read(currentRunIsActiveProvider));
    };
    subscriptions->push_back(scope.listen(currentRunIsActiveProvider, holder, syncActive));
    // The listener reports later changes, so the present value has to be copied once by hand.
    syncActive();
    // Each signal once: the watcher's state counts them.
    auto passed = std::make_shared<quint64>(scope.read(currentRunWatcherProvider).state().signalCount);
    // Signals counted before the bridge was made are not replayed. Starting from 4, a state with
    // count 5 is published once, and another notice still at 5 is skipped. If the count goes from
    // 5 to 7 in one notice, only the last signal is published. The test is for a difference, so a
    // count that has dropped also passes.
    subscriptions->push_back(scope.listen(currentRunWatcherProvider, holder, [&scope, passed] {
        const RunWatcherState& watch = scope.read(currentRunWatcherProvider).state();
        if (watch.signalCount == *passed || !watch.last)
            return;
        *passed = watch.signalCount;
        scope.read(executionRouteRunSignalInputProvider).publish(executionRouteWatchSignalOf(*watch.last));
    }));
    // The subscriptions end with the holder.
    QObject::connect(holder, &QObject::destroyed, [subscriptions] {});
}

} // namespace tolvane
