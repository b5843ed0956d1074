#pragma once

// What the sidebar's views show besides the domain's entries and sections: the lifecycle changes
// the node agent applied whose local follow-up failed, and what a mutation answered.

#include "features/chat/domain/chat_project.h"
#include "features/sidebar/domain/thread_branch_results.h"
#include "features/sidebar/domain/thread_lifecycle_pending_reconciliation.h"
#include "features/sidebar/domain/thread_sidebar_entry.h"
#include "features/sidebar/domain/thread_sidebar_projection.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <vector>

namespace tolvane {

// A listing of threads as the views take it.
using Threads = std::vector<brivanta::facade::llm::Thread>;

} // namespace tolvane
