/*
 * Collects the threads of the listed projects into pinned and recent entries in a single pass,
 * then sorts both and cuts the recent ones. Threads filed under a project that is not in the list
 * are never looked at.
 */
#include "features/sidebar/domain/thread_sidebar_projection.h"

#include "features/sidebar/domain/thread_sidebar_order.h"

#include <algorithm>
#include <set>

namespace tolvane {

ThreadSidebarProjection buildThreadSidebarProjection(const std::vector<ChatProject>& projects,
    const std::map<QString, std::vector<brivanta::facade::llm::Thread>>& threadsByProject)
{
    ThreadSidebarProjection projection;
    std::set<QString> seen;
    for (const ChatProject& project : projects) {
        const auto listed = threadsByProject.find(project.id);
        if (listed == threadsByProject.end())
            continue;
        for (const auto& thread : listed->second) {
            if (QString::fromStdString(thread.project_id()) != project.id || !isSidebarTask(thread))
                continue;
            ThreadSidebarEntry entry{project, thread};
            // The first copy of a task wins. The key has to be taken before the entry is moved
            // into its section below.
            if (!seen.insert(entry.identity()).second)
                continue;
            (thread.is_pinned() ? projection.pinned : projection.recent).push_back(std::move(entry));
        }
    }
    std::sort(projection.pinned.begin(), projection.pinned.end(),
        [](const auto& a, const auto& b) { return comparePinned(a, b) < 0; });
    std::sort(projection.recent.begin(), projection.recent.end(),
        [](const auto& a, const auto& b) { return compareRecent(a, b) < 0; });
    // Cut only after sorting, so the latest stay: of 11 recent tasks the last 3 in order are
    // dropped.
    if (projection.recent.size() > static_cast<std::size_t>(ThreadSidebarProjection::kRecentLimit))
        projection.recent.resize(ThreadSidebarProjection::kRecentLimit);
    return projection;
}

} // namespace tolvane
