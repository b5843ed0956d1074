#include "features/sidebar/domain/thread_lifecycle_pending_reconciliation.h"

#include "features/sidebar/domain/nul_joined_key.h"
#include "features/sidebar/domain/thread_list.h"

namespace tolvane {

QString threadLifecycleKey(const std::string& threadId, brivanta::facade::llm::ThreadLifecycleAction action)
{
    return nulJoinedKey(QString::fromStdString(threadId), QString::number(static_cast<int>(action)));
}

QString ThreadLifecyclePendingReconciliation::identity() const
{
    return threadLifecycleKey(thread.thread_id(), action);
}

bool ThreadLifecyclePendingReconciliation::operator==(const ThreadLifecyclePendingReconciliation& other) const
{
    return sameThread(thread, other.thread) && action == other.action && replacementTitle == other.replacementTitle
        && sequence == other.sequence;
}

} // namespace tolvane
