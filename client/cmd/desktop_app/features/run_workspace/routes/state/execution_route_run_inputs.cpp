#include "features/run_workspace/routes/state/execution_route_run_inputs.h"

namespace tolvane {

const Provider<std::optional<ExecutionRouteRunListAuthority>> executionRouteRunListAuthorityInputProvider{
    "executionRouteRunListAuthorityInputProvider",
    [](Ref&) { return std::optional<ExecutionRouteRunListAuthority>(); }};

const Provider<std::optional<QString>> executionRouteRunIdInputProvider{
    "executionRouteRunIdInputProvider", [](Ref&) { return std::optional<QString>(); }};

const NotifierProvider<StateHolder<bool>> executionRouteRunIsActiveInputProvider{
    "executionRouteRunIsActiveInputProvider", [](Ref&) { return std::make_unique<StateHolder<bool>>(false); }};

const NotifierProvider<ExecutionRouteRunSignalFeed> executionRouteRunSignalInputProvider{
    "executionRouteRunSignalInputProvider", [](Ref&) { return std::make_unique<ExecutionRouteRunSignalFeed>(); }};

}  // namespace tolvane
