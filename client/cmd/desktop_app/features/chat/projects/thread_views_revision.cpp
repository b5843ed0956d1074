/*
 * Counts invalidations per project, publishing a changed copy of the map each time.
 */
#include "features/chat/projects/thread_views_revision.h"

#include "core/state/ref.h"

#include <memory>

namespace tolvane {

std::uint64_t ThreadViewsRevision::of(const QString& projectId) const
{
    const auto found = byProject.find(projectId);
    return found == byProject.end() ? 0 : found->second;
}

const NotifierProvider<ThreadViewsRevisionNotifier> threadViewsRevisionProvider{
    "threadViewsRevisionProvider", [](Ref&) { return std::make_unique<ThreadViewsRevisionNotifier>(); }};

void ThreadViewsRevisionNotifier::invalidate(const QString& projectId)
{
    ThreadViewsRevision next = state();
    // An absent project starts at 0, so its first invalidation gives 1, which differs from the 0
    // that of() answered before.
    ++next.byProject[projectId];
    setState(std::move(next));
}

} // namespace tolvane
