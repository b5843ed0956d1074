#pragma once

// The thread branch controller and the pending reconciliations it publishes. Both live for the
// process; tests override the gateways they reach the node agent through.
//
//   ThreadBranchController& branches = scope.read(threadBranchControllerProvider);
//   scope.listen(threadLifecyclePendingReconciliationsProvider, banner, [&] { banner->redraw(); });

#include "features/sidebar/state/thread_branch_controller.h"
#include "features/sidebar/state/thread_lifecycle_pending_reconciliations_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const NotifierProvider<ThreadLifecyclePendingReconciliationsNotifier>
    threadLifecyclePendingReconciliationsProvider;
extern const NotifierProvider<ThreadBranchController> threadBranchControllerProvider;

} // namespace tolvane
