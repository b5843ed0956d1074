/*
 * Reads the computer-use state for the active space and the given thread and lets
 * selectComputerRunTools decide the tool ids from it.
 */
#include "features/run_workspace/state/computer_run_tools.h"

#include "features/computer_use/state/computer_providers.h"
#include "features/computer_use/state/computer_run_selection.h"

#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

QStringList computerRunTools(ProviderContainer& scope, const QString& threadId, const QStringList& selectedToolIds)
{
    // Read once per call, so a later change of space does not alter a list already returned.
    const QString space = scope.read(activeSpaceIdProvider);
    const ComputerState& state = scope.read(computerProvider(ComputerScope{space, threadId})).state();
    return selectComputerRunTools(state, selectedToolIds);
}

} // namespace tolvane
