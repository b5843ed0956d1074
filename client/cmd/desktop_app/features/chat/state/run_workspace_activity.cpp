/*
 * Calls for the panel as soon as one of four flags is set, so loading or failure is enough without
 * any activity.
 */
#include "features/chat/state/run_workspace_activity.h"

namespace tolvane {

bool showsRunWorkspace(const RunWorkspaceActivity& activity)
{
    return activity.hasActivity || activity.loading || activity.failed || activity.routeActivity;
}

const NotifierProvider<RunWorkspaceActivityHolder> runWorkspaceActivityProvider{
    "runWorkspaceActivityProvider", [](Ref&) { return std::make_unique<RunWorkspaceActivityHolder>(); }};

} // namespace tolvane
