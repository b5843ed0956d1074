#pragma once

// The live task map and what is built on it: the projection the groups come from, the commands
// on one task, the purge and the graph query. The service and the stream opener are providers,
// which tests override with ones over the fake node agent or a scripted stream.
//
//   UnifiedTaskMapNotifier& live = ref.read(unifiedTaskMapProvider);      // follows the active space
//   const TaskProjectionsV2& projection = ref.read(taskProjectionsV2Provider).state();
//   int cancelled = co_await cancelUnifiedTask(scope, task.id, task.spaceId);
//   TaskGraphNotifier& graph = scope.read(taskGraphProvider({rootId, spaceId}));
//   graph.ensureLoaded();

#include "features/task_monitor/data/services/unified_task_grpc_service.h"
#include "features/task_monitor/domain/models/task_graph_models.h"
#include "features/task_monitor/domain/models/task_projections_v2.h"
#include "features/task_monitor/state/unified_task_map_notifier.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class ProviderContainer;

extern const Provider<const UnifiedTaskGrpcService*> unifiedTaskServiceProvider;
extern const Provider<TaskEventSubscriber> taskEventSubscriberProvider;
extern const Provider<RandomSource> taskMapRandomProvider;
// Lives as long as the scope; only the reconnect count is in it.
extern const Provider<std::shared_ptr<TaskMapCarry>> taskMapCarryProvider;
// Rebuilt (empty, subscribed anew) whenever the active space changes.
extern const NotifierProvider<UnifiedTaskMapNotifier> unifiedTaskMapProvider;

// Recomputed on every publication of the map; a projection equal to the last one is no change.
class TaskProjectionsV2Notifier : public Notifier<TaskProjectionsV2> {
    Q_OBJECT
public:
    explicit TaskProjectionsV2Notifier(UnifiedTaskMapNotifier& map);
};
extern const NotifierProvider<TaskProjectionsV2Notifier> taskProjectionsV2Provider;

// Fetched once per (root, space); a success is kept for the life of the app, a failure is asked
// again on the next opening.
class TaskGraphNotifier : public AsyncValueNotifier<TaskGraphInfo> {
    Q_OBJECT
public:
    TaskGraphNotifier(const UnifiedTaskGrpcService& service, TaskGraphQuery query);
    // Starts the request unless one is running or a graph is already here.
    void ensureLoaded();

private:
    const UnifiedTaskGrpcService& service_;
    TaskGraphQuery query_;
    bool started_ = false;
};
extern const NotifierProviderFamily<TaskGraphNotifier, TaskGraphQuery> taskGraphProvider;

// The commands: they change nothing here; their effect arrives with the events that follow.
QCoro::Task<int> cancelUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId);
QCoro::Task<void> retryUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId);
QCoro::Task<void> deleteUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId);
// Every finished task, not limited to a category or a space.
QCoro::Task<qint64> purgeTerminalTasks(ProviderContainer& scope);

} // namespace tolvane
