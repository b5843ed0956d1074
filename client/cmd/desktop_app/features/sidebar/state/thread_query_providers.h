#pragma once

// The node agent's thread listings the sidebar reads, one cached member per project (or thread),
// reloaded when the project's thread views are invalidated (thread_views_revision.h).
//
//   const AsyncValue<ThreadList>& tasks = ref.watch(projectTaskListProvider(projectId));
//   scope.listen(threadAncestryProvider(threadId), this, [this] { redrawBreadcrumb(); });
//
// A failed listing is the member's error value (the public failure of the gateway).

#include "features/sidebar/domain/thread_list.h"
#include "features/chat/projects/thread_views_revision.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QString>

namespace tolvane {

using ThreadListNotifier = AsyncValueNotifier<ThreadList>;

// The project's active root user threads.
extern const NotifierProviderFamily<ThreadListNotifier, QString> projectTaskListProvider;
// The project's active threads with their sub-threads; kept fresh, read by no view.
extern const NotifierProviderFamily<ThreadListNotifier, QString> threadTreeProvider;
// The thread's ancestry; an empty thread id is an empty list without a call.
extern const NotifierProviderFamily<ThreadListNotifier, QString> threadAncestryProvider;

} // namespace tolvane
