/*
 * Emits the open request only while the held state is true; otherwise open() returns without a
 * signal.
 */
#include "features/chat/state/run_workspace_opener.h"

namespace tolvane {

void RunWorkspaceOpener::open()
{
    if (canOpen())
        emit openRequested();
}

const NotifierProvider<RunWorkspaceOpener> runWorkspaceOpenerProvider{
    "runWorkspaceOpenerProvider", [](Ref&) { return std::make_unique<RunWorkspaceOpener>(); }};

} // namespace tolvane
