/*
 * Computes when a question resolves itself and how the given moment stands to that deadline; the
 * clock is passed in.
 */
#include "features/run_workspace/approvals/run_approval_deadline.h"

namespace tolvane {

std::optional<QDateTime> autoResolutionDeadline(const RunApproval& approval)
{
    if (!approval.createdAt || !approval.autoResolveAfter)
        return std::nullopt;
    return approval.createdAt->addMSecs(approval.autoResolveAfter->count());
}

bool deadlineHasPassed(const std::optional<QDateTime>& deadline, const QDateTime& now)
{
    return deadline && !(now < *deadline);
}

qint64 remainingSeconds(const QDateTime& deadline, const QDateTime& now)
{
    const qint64 leftMs = now.msecsTo(deadline);
    if (leftMs <= 0)
        return 0;
    // Rounding up keeps 1 ms at 1 second: (1 + 999) / 1000.
    return (leftMs + 999) / 1000;
}

} // namespace tolvane
