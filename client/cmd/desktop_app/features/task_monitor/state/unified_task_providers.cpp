/*
 * Wires the live task map together and offers the commands on tasks. A service pointer feeds a
 * stream opener, which feeds the map notifier, whose published states are turned into projections;
 * the graph query goes to the same service by its own path. A change of the active space replaces
 * the map notifier, while the carry object is handed on to the next one. The commands read the
 * service from the given scope and await one call on it.
 */
#include "features/task_monitor/state/unified_task_providers.h"

#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

#include <QPointer>
#include <QRandomGenerator>

namespace tolvane {

const Provider<const UnifiedTaskGrpcService*> unifiedTaskServiceProvider{"unifiedTaskServiceProvider",
    [](Ref&) -> const UnifiedTaskGrpcService* { return &UnifiedTaskGrpcService::instance(); }};

// The returned function keeps the raw service pointer, so the provided service must outlive it.
// The shared_ptr<void> goes straight back to the caller to hold.
const Provider<TaskEventSubscriber> taskEventSubscriberProvider{"taskEventSubscriberProvider",
    [](Ref& ref) -> TaskEventSubscriber {
        const UnifiedTaskGrpcService* service = ref.read(unifiedTaskServiceProvider);
        return [service](const QString& spaceId, TaskEventHandlers handlers) -> std::shared_ptr<void> {
            return service->subscribeTaskEvents(spaceId, std::move(handlers.onEvent), std::move(handlers.onFinished));
        };
    },
    {&unifiedTaskServiceProvider}};

const Provider<RandomSource> taskMapRandomProvider{"taskMapRandomProvider",
    [](Ref&) -> RandomSource { return [] { return QRandomGenerator::global()->generateDouble(); }; }};

// Watches nothing, so a map notifier rebuilt for another space gets the same object as the one
// before it.
const Provider<std::shared_ptr<TaskMapCarry>> taskMapCarryProvider{"taskMapCarryProvider",
    [](Ref&) { return std::make_shared<TaskMapCarry>(); }};

const NotifierProvider<UnifiedTaskMapNotifier> unifiedTaskMapProvider{"unifiedTaskMapProvider",
    [](Ref& ref) {
        // Watched rather than read: this is what rebuilds the notifier when the space changes.
        const QString spaceId = ref.watch(activeSpaceIdProvider);
        auto notifier = std::make_unique<UnifiedTaskMapNotifier>(spaceId, ref.read(taskEventSubscriberProvider),
            ref.read(taskMapRandomProvider), ref.read(taskMapCarryProvider));
        QPointer<UnifiedTaskMapNotifier> self(notifier.get());
        // Registered before start(), and through a QPointer because the callback may run when the
        // notifier is already gone.
        ref.onDispose([self] {
            if (self)
                self->stop();
        });
        notifier->start();
        return notifier;
    },
    {&activeSpaceIdProvider, &unifiedTaskServiceProvider, &taskEventSubscriberProvider, &taskMapRandomProvider,
     &taskMapCarryProvider}};

// The base gets a projection of the map's present state, so readers have a full value before the
// first change signal.
TaskProjectionsV2Notifier::TaskProjectionsV2Notifier(UnifiedTaskMapNotifier& map)
    : Notifier<TaskProjectionsV2>(buildTaskProjections(map.state()))
{
    QPointer<UnifiedTaskMapNotifier> source(&map);
    connect(&map, &NotifierBase::changed, this, [this, source] {
        if (source)
            setState(buildTaskProjections(source->state()));
    });
}

const NotifierProvider<TaskProjectionsV2Notifier> taskProjectionsV2Provider{"taskProjectionsV2Provider",
    [](Ref& ref) { return std::make_unique<TaskProjectionsV2Notifier>(ref.read(unifiedTaskMapProvider)); },
    {&unifiedTaskMapProvider}};

TaskGraphNotifier::TaskGraphNotifier(const UnifiedTaskGrpcService& service, TaskGraphQuery query)
    : service_(service), query_(std::move(query))
{
}

void TaskGraphNotifier::ensureLoaded()
{
    // The first call finds started_ false and sends the request. A call after a success returns
    // here; after a failure hasError() is true and the same query is sent again.
    if (started_ && !state().hasError())
        return;
    started_ = true;
    load(service_.getTaskGraph(query_.rootTaskId, query_.spaceId));
}

const NotifierProviderFamily<TaskGraphNotifier, TaskGraphQuery> taskGraphProvider{"taskGraphProvider",
    [](Ref& ref, const TaskGraphQuery& query) {
        return std::make_unique<TaskGraphNotifier>(*ref.read(unifiedTaskServiceProvider), query);
    },
    {&unifiedTaskServiceProvider}};

// The ids are taken by value so that they live in the coroutine while it waits. The service is
// read before the wait, so `scope` is not touched after it; the commands below follow the same
// pattern.
QCoro::Task<int> cancelUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId)
{
    const UnifiedTaskGrpcService* service = scope.read(unifiedTaskServiceProvider);
    co_return co_await service->cancelTask(std::move(taskId), std::move(spaceId));
}

QCoro::Task<void> retryUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId)
{
    const UnifiedTaskGrpcService* service = scope.read(unifiedTaskServiceProvider);
    co_await service->retryTask(std::move(taskId), std::move(spaceId));
}

QCoro::Task<void> deleteUnifiedTask(ProviderContainer& scope, QString taskId, QString spaceId)
{
    const UnifiedTaskGrpcService* service = scope.read(unifiedTaskServiceProvider);
    co_await service->deleteTask(std::move(taskId), std::move(spaceId));
}

QCoro::Task<qint64> purgeTerminalTasks(ProviderContainer& scope)
{
    const UnifiedTaskGrpcService* service = scope.read(unifiedTaskServiceProvider);
    co_return co_await service->purgeTerminalTasks(scope.read(activeSpaceIdProvider));
}

} // namespace tolvane
