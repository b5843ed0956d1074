/*
 * Filters the selected tool ids and adds the computer tools according to the session's owner.
 */
#include "features/computer_use/state/computer_run_selection.h"

namespace tolvane {

QStringList selectComputerRunTools(const ComputerState& state, const QStringList& toolIds)
{
    QStringList selected;
    for (const QString& id : toolIds) {
        if (id != kComputerObserveTool && id != kComputerActTool && !selected.contains(id))
            selected.append(id);
    }
    // `working` counts too, because a refresh passes through it with the session kept; the owner
    // check excludes the user's own actions.
    const bool agentOwned = (state.phase == ComputerPhase::agent || state.phase == ComputerPhase::working)
        && state.session && !state.session->closed() && state.session->owner() == cu::OWNER_AGENT;
    if (agentOwned) {
        selected.append(kComputerObserveTool);
        selected.append(kComputerActTool);
    }
    return selected;
}

} // namespace tolvane
