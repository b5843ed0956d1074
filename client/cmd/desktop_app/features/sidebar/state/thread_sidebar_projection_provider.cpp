/*
 * Combines the project list with each project's task list into one sidebar value. Watching both
 * makes the projection follow their changes, and a retry works by raising the revision of the
 * failed projects, which reloads their lists and then this value.
 */
#include "features/sidebar/state/thread_sidebar_projection_provider.h"

#include "features/sidebar/state/thread_query_providers.h"

#include "features/chat/projects/project_providers.h"

#include "core/state/provider_container.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

using ProjectionValue = AsyncValue<ThreadSidebarProjection>;

ProjectionValue project(Ref& ref)
{
    const ProjectListState& list = ref.watch(projectListProvider);
    if (list.hasError())
        return ProjectionValue::error(list.error(), list.errorText());
    if (list.isLoading() || !list.hasValue())
        return ProjectionValue::loading();

    // Every task list is watched (and so requested) before any is waited for: they load together.
    std::map<QString, std::vector<llm::Thread>> threadsByProject;
    // Failed projects have no entry in the map and are reported by id instead.
    QStringList failed;
    bool waiting = false;
    for (const ChatProject& entry : list.value()) {
        const AsyncValue<ThreadList>& tasks = ref.watch(projectTaskListProvider(entry.id));
        if (tasks.isLoading())
            waiting = true;
        else if (tasks.hasError())
            failed.append(entry.id);
        else
            threadsByProject[entry.id] = tasks.value().threads;
    }
    // Checked only after the loop, so every list has been requested by now. With three projects,
    // one still loading keeps the whole projection loading, even if another has already failed.
    if (waiting)
        return ProjectionValue::loading();
    ThreadSidebarProjection projection = buildThreadSidebarProjection(list.value(), threadsByProject);
    projection.failedProjectIds = failed;
    return ProjectionValue::data(std::move(projection));
}

} // namespace

const Provider<AsyncValue<ThreadSidebarProjection>> threadSidebarProjectionProvider{
    "threadSidebarProjectionProvider", project, {&projectListProvider, &threadGatewayProvider}};

void retryFailedSidebarProjects(ProviderContainer& scope)
{
    const AsyncValue<ThreadSidebarProjection>& projection = scope.read(threadSidebarProjectionProvider);
    // Without a projection value there are no failed ids to go by, so nothing is reloaded.
    if (!projection.hasValue())
        return;
    // Copied because invalidating a project can rebuild the projection that this list belongs to
    // while the loop runs.
    const QStringList failed = projection.value().failedProjectIds;
    for (const QString& projectId : failed)
        scope.read(threadViewsRevisionProvider).invalidate(projectId);
}

} // namespace tolvane
