#pragma once

// The providers the approval tiles read: the resolution gateway, and the run-wide automatic
// confirmation, a flag per run id that starts false and is kept for every run asked about.
//
//   co_await ref.read(runApprovalResolutionGatewayProvider)->resolveRunApproval(...);
//   container.read(runAutoApprovalProvider(runId)).setState(true);

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

namespace tolvane {

class RunApprovalResolutionGateway;

using RunAutoApprovalFlag = StateHolder<bool>;

extern const Provider<RunApprovalResolutionGateway*> runApprovalResolutionGatewayProvider;
extern const NotifierProviderFamily<RunAutoApprovalFlag, QString> runAutoApprovalProvider;

} // namespace tolvane
