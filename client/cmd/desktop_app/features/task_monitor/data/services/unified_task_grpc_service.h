#pragma once

// The node agent's unified task service. Every call fails at once with StateError "gRPC service
// unavailable" while there is no channel (the stream synchronously), before a request is built;
// a reply with `success` false fails with its error record's public failure, or the generic one
// when it carries none; a failed call with handleGrpcError's public failure. Every call, the
// event stream included, has the default 30 s deadline, so a subscription ends within 30 s.
//
//   auto stream = UnifiedTaskGrpcService::instance().subscribeTaskEvents(spaceId, onEvent, onEnd);
//   int cancelled = co_await UnifiedTaskGrpcService::instance().cancelTask(task.id, task.spaceId);

#include "features/task_monitor/domain/models/task_graph_models.h"
#include "features/task_monitor/domain/models/task_models.h"

#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"

#include "brivanta/facade/task_monitor/unified_task.pb.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using TaskEventStream = StreamCallPtr<brivanta::facade::task_monitor::SubscribeTaskEventsRequest,
                                      brivanta::facade::task_monitor::TaskEvent>;

class UnifiedTaskGrpcService : public BaseGrpcService {
public:
    static UnifiedTaskGrpcService& instance();
    using BaseGrpcService::BaseGrpcService;

    static constexpr int kGraphMaxNodes = 200;

    // Snapshots included; the space only when not empty. The stream's own end reaches onFinished.
    TaskEventStream subscribeTaskEvents(const QString& spaceId, std::function<void(const TaskEventInfo&)> onEvent,
        std::function<void(const CallStatus&)> onFinished) const;
    // Always a cascading cancel; the number of tasks cancelled.
    QCoro::Task<int> cancelTask(QString taskId, QString spaceId) const;
    QCoro::Task<void> retryTask(QString taskId, QString spaceId) const;
    QCoro::Task<void> deleteTask(QString taskId, QString spaceId) const;
    // The finished tasks of one space (no category limit); throws StateError without a space,
    // since the empty request would purge every space.
    QCoro::Task<qint64> purgeTerminalTasks(QString spaceId) const;
    QCoro::Task<TaskGraphInfo> getTaskGraph(QString rootTaskId, QString spaceId) const;

protected:
    QString serviceName() const override { return QStringLiteral("UnifiedTaskGrpcService"); }

private:
    void requireChannel() const;
    template <class Request, class Response>
    QCoro::Task<Response> callChecked(const char* method, Request request) const;
};

} // namespace tolvane
