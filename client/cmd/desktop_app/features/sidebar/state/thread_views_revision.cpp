/*
 * Counts invalidations per project so that watchers can notice a changed number.
 */
#include "features/sidebar/state/thread_views_revision.h"

namespace tolvane {

std::uint64_t ThreadViewsRevision::of(const QString& projectId) const
{
    const auto found = byProject.find(projectId);
    // An unknown project reads as 0, so its first invalidation, which stores 1, already shows as a
    // change.
    return found == byProject.end() ? 0 : found->second;
}

void ThreadViewsRevisionNotifier::invalidate(const QString& projectId)
{
    ThreadViewsRevision next = state();
    ++next.byProject[projectId];
    setState(std::move(next));
}

} // namespace tolvane
