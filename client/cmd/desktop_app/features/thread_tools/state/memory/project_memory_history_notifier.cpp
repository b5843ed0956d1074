/*
 * Loads one project's memories and publishes them as loading, data or error. Each reload takes the
 * next sequence number and starts a coroutine that publishes only while its number is the latest:
 * if reload 2 starts before reply 1 arrives, reply 1 is dropped.
 */
#include "features/thread_tools/state/memory/project_memory_history_notifier.h"

#include "features/thread_tools/common/thread_tools_log.h"

#include "features/chat/operations/project_memory_service.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

ProjectMemoryHistoryNotifier::ProjectMemoryHistoryNotifier(ProjectMemoryService& service, QString projectId)
    : Notifier<AsyncValue<ProjectMemoryHistory>>(AsyncValue<ProjectMemoryHistory>::loading())
    , service_(service)
    , projectId_(std::move(projectId))
{
    reload();
}

void ProjectMemoryHistoryNotifier::reload()
{
    setState(state().toLoading());
    launchGuarded(load(++sequence_));
}

QCoro::Task<void> ProjectMemoryHistoryNotifier::load(int sequence)
{
    QPointer self(this);
    ProjectMemoryQuery query;
    query.includeExpired = true;
    query.statuses = {ProjectMemoryStatus::active, ProjectMemoryStatus::revoked};
    std::exception_ptr failure;
    std::vector<ProjectMemory> memories;
    try {
        QCoro::Task<std::vector<ProjectMemory>> listing = service_.listProjectMemories(projectId_.toStdString(), query);
        memories = co_await listing;
    } catch (...) {
        failure = std::current_exception();
        logThreadToolFailure(QStringLiteral("加载项目记忆历史失败"), failure);
    }
    // Self comes first, because sequence_ is a member and cannot be read once the notifier is
    // gone. The failure of an overtaken load is dropped here too, having only been logged.
    if (!self || sequence != sequence_)
        co_return;
    if (failure) {
        setState(state().toError(failure));
        co_return;
    }
    setState(AsyncValue<ProjectMemoryHistory>::data({std::move(memories), ++generation_}));
}

} // namespace tolvane
