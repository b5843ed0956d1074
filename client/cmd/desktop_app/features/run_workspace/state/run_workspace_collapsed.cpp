/*
 * Defines the flag shared by the panels; it starts false, so they begin expanded.
 */
#include "features/run_workspace/state/run_workspace_collapsed.h"

namespace tolvane {

const NotifierProvider<RunWorkspaceCollapsedHolder> runWorkspaceCollapsedProvider{
    "runWorkspaceCollapsedProvider", [](Ref&) { return std::make_unique<RunWorkspaceCollapsedHolder>(false); }};

} // namespace tolvane
