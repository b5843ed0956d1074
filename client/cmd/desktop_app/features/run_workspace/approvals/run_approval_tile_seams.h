#pragma once

// What an approval tile needs from the run workspace around it. The panel fills it from the run
// workspace providers; tests fill it with recorders.
//
//   RunApprovalTileSeams seams{
//       .refreshRunApprovals = [&] { scope.invalidate(currentProjectRunListProvider);
//                                    scope.invalidate(currentRunWorkspaceProvider);
//                                    scope.invalidate(pendingRunApprovalsProvider); },
//       .refreshConnectorActions = [&] { scope.invalidate(currentConnectorActionsProvider); }};

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

struct RunApprovalTileSeams {
    // Reloads the run list, the run workspace and the pending approvals, in that order.
    std::function<void()> refreshRunApprovals;
    // Reloads the current run's connector actions.
    std::function<void()> refreshConnectorActions;
    // Opens an outside address (only http or https); answers whether it opened. Unset: the
    // desktop's, through FileUtilsService.
    std::function<QCoro::Task<bool>(QString)> openUrl;
};

} // namespace tolvane
