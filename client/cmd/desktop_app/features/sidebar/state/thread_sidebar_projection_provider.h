#pragma once

// The sidebar's pinned and recent sections across all projects, rebuilt whenever the project list
// or one of the projects' task lists changes or is invalidated.
//
//   const AsyncValue<ThreadSidebarProjection>& value = scope.read(threadSidebarProjectionProvider);
//   if (value.hasValue() && !value.value().failedProjectIds.isEmpty()) offerRetry();
//   retryFailedSidebarProjects(scope);                                   // the retry button
//
// A failed project list fails the projection; a failed task list only names its project among
// the failed ones, the other projects' tasks still show.

#include "features/sidebar/domain/thread_sidebar_projection.h"

#include "core/state/async_value.h"
#include "core/state/provider.h"

namespace tolvane {

class ProviderContainer;

extern const Provider<AsyncValue<ThreadSidebarProjection>> threadSidebarProjectionProvider;

// Reloads the task lists the projection names as failed, and so the projection. Invalidating the
// projection alone would read their cached failures again.
void retryFailedSidebarProjects(ProviderContainer& scope);

} // namespace tolvane
