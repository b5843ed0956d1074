#pragma once

// What the sidebar's views show besides the domain's entries and sections: the lifecycle changes
// the node agent applied whose local follow-up failed.

#include "features/chat/domain/chat_project.h"
#include "features/sidebar/domain/thread_sidebar_entry.h"
#include "features/sidebar/domain/thread_sidebar_projection.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane {

enum class LifecycleOutcome { pending, reconciled };

struct PendingLifecycleReconciliation {
    QString identity;   // thread id and action joined with U+0000
    brivanta::facade::llm::Thread thread;
    brivanta::facade::llm::ThreadLifecycleAction action = brivanta::facade::llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED;
};

} // namespace tolvane
