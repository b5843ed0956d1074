#pragma once

// What the thread branch controller answers for a selection and a lifecycle mutation.
//
//   if (controller.selectThread(projectId, thread) != ThreadSelectionResult::selected) return;
//   if (result->reconciliation == ThreadLifecycleReconciliation::pending) warnPending();

#include <QString>

namespace tolvane {

enum class ThreadSelectionResult { selected, invalidIdentity, projectUnavailable };

// The enumerator's own name, for the failure of a refused replacement selection.
QString threadSelectionResultName(ThreadSelectionResult result);

// pending: the node agent applied the mutation but the local follow-up failed and waits for a retry.
enum class ThreadLifecycleReconciliation { reconciled, pending };

struct ThreadLifecycleMutationResult {
    ThreadLifecycleReconciliation reconciliation = ThreadLifecycleReconciliation::reconciled;

    bool operator==(const ThreadLifecycleMutationResult&) const = default;
};

} // namespace tolvane
