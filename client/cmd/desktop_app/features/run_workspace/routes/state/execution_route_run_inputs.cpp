/*
 * Translates the run workspace's current run list and run id into the route state's own inputs,
 * and creates the two notifiers through which run activity and watch signals are pushed in from
 * outside.
 */
#include "features/run_workspace/routes/state/execution_route_run_inputs.h"

#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<std::optional<ExecutionRouteRunListAuthority>> executionRouteRunListAuthorityInputProvider{
    "executionRouteRunListAuthorityInputProvider",
    [](Ref& ref) -> std::optional<ExecutionRouteRunListAuthority> {
        const std::optional<RunListAuthority>& runs = ref.watch(currentRunListAuthorityProvider);
        if (!runs)
            return std::nullopt;
        // The values are passed by position, so their order must match what
        // ExecutionRouteRunListAuthority expects.
        return ExecutionRouteRunListAuthority{
            runs->profileId, runs->profileGeneration, runs->spaceId, runs->projectId, runs->threadId};
    },
    {&currentRunListAuthorityProvider}};

const Provider<std::optional<QString>> executionRouteRunIdInputProvider{
    "executionRouteRunIdInputProvider", [](Ref& ref) { return ref.watch(currentRunIdProvider); },
    {&currentRunIdProvider}};

// Starts as inactive and watches nothing, so a change of run does not replace the holder that a
// controller listens to.
const NotifierProvider<StateHolder<bool>> executionRouteRunIsActiveInputProvider{
    "executionRouteRunIsActiveInputProvider", [](Ref&) { return std::make_unique<StateHolder<bool>>(false); }};

const NotifierProvider<ExecutionRouteRunSignalFeed> executionRouteRunSignalInputProvider{
    "executionRouteRunSignalInputProvider", [](Ref&) { return std::make_unique<ExecutionRouteRunSignalFeed>(); }};

}  // namespace tolvane
