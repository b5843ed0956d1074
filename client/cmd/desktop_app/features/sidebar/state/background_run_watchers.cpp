/*
 * Keeps one watcher per background run outside the current thread by comparing a map with the run
 * registry and the current project. A change in either provider queues a single sync on the event
 * loop. The sync first drops the watches that no longer fit and then starts one for each binding
 * left without a watch. The watchers in turn invalidate a project's thread views, which reloads
 * its task list.
 */
#include "features/sidebar/state/background_run_watchers.h"

#include "features/sidebar/state/thread_query_providers.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_watch_service.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/state/provider_container.h"

#include <QTimer>

namespace tolvane {

const Provider<RunSignalStream> runSignalStreamProvider{"runSignalStreamProvider", [](Ref&) -> RunSignalStream {
    return [](const QString& runId) { return LLMGrpcService::instance().watch().watchRun(runId.toStdString()); };
}};

BackgroundRunWatchers::BackgroundRunWatchers(ProviderContainer& scope, QObject* parent)
    : QObject(parent), scope_(scope)
{
    for (const ProviderBase* provider :
        std::initializer_list<const ProviderBase*>{&backgroundRunRegistryProvider, &currentProjectProvider}) {
        subscriptions_.push_back(scope.listen(*provider, this, [this] { scheduleSync(); }));
    }
    sync();
}

BackgroundRunWatchers::~BackgroundRunWatchers() = default;

std::vector<QString> BackgroundRunWatchers::watchedThreads() const
{
    std::vector<QString> threads;
    for (const auto& [threadId, watch] : watches_)
        threads.push_back(threadId);
    return threads;
}

void BackgroundRunWatchers::scheduleSync()
{
    // Merges bursts: three registry changes before the timer fires still queue one sync.
    if (std::exchange(syncScheduled_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync runs, so a change made while syncing queues another pass instead
        // of being lost.
        syncScheduled_ = false;
        sync();
    });
}

void BackgroundRunWatchers::sync()
{
    BackgroundRunRegistry& registry = scope_.read(backgroundRunRegistryProvider);
    const ChatProject* current = scope_.read(currentProjectProvider).project();
    const QString currentThreadId = current ? current->threadId : QString();
    const QMap<QString, BackgroundRunBinding>& bindings = registry.state();

    // Erasing has to come before the loop below. When a thread's run changes from r1 to r2, its r1
    // watch goes here, so the loop finds no entry and starts one for r2.
    std::erase_if(watches_, [&](const auto& entry) {
        const auto& [threadId, watch] = entry;
        return threadId == currentThreadId || !bindings.contains(threadId) || bindings.value(threadId).runId != watch.runId
            || watch.watcher->finished();
    });
    for (const BackgroundRunBinding& binding : bindings) {
        if (binding.threadId == currentThreadId || watches_.contains(binding.threadId))
            continue;
        // The callback captures the container itself, so it does not reach through this object.
        ProviderContainer& scope = scope_;
        auto watcher = std::make_unique<BackgroundRunWatcher>(registry, binding,
            scope_.read(runSignalStreamProvider)(binding.runId),
            [&scope](const QString& projectId) { scope.read(threadViewsRevisionProvider).invalidate(projectId); });
        watches_.emplace(binding.threadId, Watch{binding.runId, std::move(watcher)});
    }
}

} // namespace tolvane
