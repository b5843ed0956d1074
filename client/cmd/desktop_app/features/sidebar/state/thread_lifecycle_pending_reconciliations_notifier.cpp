/*
 * Changes the pending map by copying it, editing the copy and publishing that as the new state.
 */
#include "features/sidebar/state/thread_lifecycle_pending_reconciliations_notifier.h"

namespace tolvane {

void ThreadLifecyclePendingReconciliationsNotifier::put(const ThreadLifecyclePendingReconciliation& reconciliation)
{
    ThreadLifecyclePendingReconciliations next = state();
    next.insert_or_assign(reconciliation.identity(), reconciliation);
    setState(std::move(next));
}

void ThreadLifecyclePendingReconciliationsNotifier::remove(const QString& identity)
{
    // A successful lifecycle change calls this even with nothing pending, so an unknown identity
    // returns without publishing a state.
    if (!state().contains(identity))
        return;
    ThreadLifecyclePendingReconciliations next = state();
    next.erase(identity);
    setState(std::move(next));
}

} // namespace tolvane
