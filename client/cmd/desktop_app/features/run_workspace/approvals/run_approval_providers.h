#pragma once

// The providers the approval tiles read: the resolution gateway, and the run-wide automatic
// confirmation of the run workspace's state (a flag per run id that starts false).
//
//   co_await ref.read(runApprovalResolutionGatewayProvider)->resolveRunApproval(...);
//   container.read(runAutoApprovalProvider(runId)).setState(true);

#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/state/provider.h"

#include <QString>

namespace tolvane {

class RunApprovalResolutionGateway;

extern const Provider<RunApprovalResolutionGateway*> runApprovalResolutionGatewayProvider;

} // namespace tolvane
