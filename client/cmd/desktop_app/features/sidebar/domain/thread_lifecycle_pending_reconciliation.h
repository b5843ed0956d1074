#pragma once

// A lifecycle mutation the node agent applied whose local follow-up (moving the conversation off
// an archived or deleted thread) failed; the reconciliation banner offers to finish it.
//
//   pending.put(ThreadLifecyclePendingReconciliation{thread, action, title, sequence});
//   co_await controller.retryLifecycleReconciliation(pending.state().at(identity));

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <cstdint>

namespace tolvane {

struct ThreadLifecyclePendingReconciliation {
    brivanta::facade::llm::Thread thread;   // as it was passed to the mutation
    brivanta::facade::llm::ThreadLifecycleAction action = brivanta::facade::llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED;
    QString replacementTitle;
    std::uint64_t sequence = 0;   // of the commit it follows up

    // The thread id, U+0000 and the action number: one entry per thread and action.
    QString identity() const;

    bool operator==(const ThreadLifecyclePendingReconciliation& other) const;
};

// The key shared by the pending entry and the controller's committed mutation.
QString threadLifecycleKey(const std::string& threadId, brivanta::facade::llm::ThreadLifecycleAction action);

} // namespace tolvane
