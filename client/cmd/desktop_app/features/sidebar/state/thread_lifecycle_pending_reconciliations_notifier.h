#pragma once

// The lifecycle mutations whose local follow-up still waits for a retry, by identity (thread id,
// U+0000, action number). Lives in memory only, for the life of the process.
//
//   pending.put(reconciliation);            // replaces an older entry of the same identity
//   pending.remove(reconciliation.identity());

#include "features/sidebar/domain/thread_lifecycle_pending_reconciliation.h"

#include "core/state/notifier.h"

#include <QString>

#include <map>

namespace tolvane {

using ThreadLifecyclePendingReconciliations = std::map<QString, ThreadLifecyclePendingReconciliation>;

class ThreadLifecyclePendingReconciliationsNotifier : public Notifier<ThreadLifecyclePendingReconciliations> {
public:
    void put(const ThreadLifecyclePendingReconciliation& reconciliation);
    void remove(const QString& identity);
};

} // namespace tolvane
