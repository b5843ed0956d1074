/*
 * Wraps the task monitor's unary calls and its event stream in typed methods. Each public call
 * checks for a channel first, then fills a protobuf request and converts the reply. The unary
 * calls go through callChecked, which turns a refused reply into an exception, so callers get
 * either a result or a throw. The stream bypasses callChecked and reports through its two
 * handlers.
 */
#include "features/task_monitor/data/services/unified_task_grpc_service.h"

#include "features/task_monitor/domain/models/unified_task_converters.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace tm = brivanta::facade::task_monitor;

namespace {

// Builds the full gRPC path: "CancelTask" becomes
// "/brivanta.facade.task_monitor.UnifiedTaskService/CancelTask".
std::string method(const char* name)
{
    return std::string("/brivanta.facade.task_monitor.UnifiedTaskService/") + name;
}

} // namespace

UnifiedTaskGrpcService& UnifiedTaskGrpcService::instance()
{
    static UnifiedTaskGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Calls channel() only for the exception it may throw. In the coroutine methods the StateError
// reaches the caller when the task is awaited.
void UnifiedTaskGrpcService::requireChannel() const
{
    try {
        channel();
    } catch (const ChannelNotInitializedError&) {
        throw StateError(QStringLiteral("gRPC service unavailable"));
    }
}

// The request is taken by value so that the coroutine owns it. The template is defined here, so
// only code in this source can instantiate it.
template <class Request, class Response>
QCoro::Task<Response> UnifiedTaskGrpcService::callChecked(const char* name, Request request) const
{
    auto response = co_await callUnary<Request, Response>(method(name), std::move(request), createCallOptions());
    // A refusal without an error record is still a refusal: read as success, a cancel that did
    // nothing would look done.
    if (!response.success())
        throw handleCommonError(response.has_error() ? &response.error() : nullptr);
    co_return response;
}

TaskEventStream UnifiedTaskGrpcService::subscribeTaskEvents(const QString& spaceId,
    std::function<void(const TaskEventInfo&)> onEvent, std::function<void(const CallStatus&)> onFinished) const
{
    requireChannel();
    tm::SubscribeTaskEventsRequest request;
    request.set_include_snapshots(true);
    if (!spaceId.isEmpty())
        request.set_space_id(spaceId.toStdString());
    StreamHandlers<tm::TaskEvent> handlers;
    // With an empty onEvent, messages are dropped before any conversion.
    handlers.onMessage = [onEvent = std::move(onEvent)](const tm::TaskEvent& event) {
        if (onEvent)
            onEvent(convertTaskEvent(event));
    };
    handlers.onFinished = std::move(onFinished);
    return serverStream<tm::SubscribeTaskEventsRequest, tm::TaskEvent>(method("SubscribeTaskEvents"),
        std::move(request), createCallOptions(), std::move(handlers));
}

// The ids are taken by value, as in the other coroutines here, so they do not depend on the
// caller's strings. An empty space id is left unset in the request.
QCoro::Task<int> UnifiedTaskGrpcService::cancelTask(QString taskId, QString spaceId) const
{
    requireChannel();
    tm::CancelUnifiedTaskRequest request;
    request.set_task_id(taskId.toStdString());
    request.set_cascade(true);
    if (!spaceId.isEmpty())
        request.set_space_id(spaceId.toStdString());
    auto call = callChecked<tm::CancelUnifiedTaskRequest, tm::CancelUnifiedTaskResponse>("CancelTask", std::move(request));
    const tm::CancelUnifiedTaskResponse response = co_await std::move(call);
    co_return response.cancelled_count();
}

QCoro::Task<void> UnifiedTaskGrpcService::retryTask(QString taskId, QString spaceId) const
{
    requireChannel();
    tm::RetryTaskRequest request;
    request.set_task_id(taskId.toStdString());
    if (!spaceId.isEmpty())
        request.set_space_id(spaceId.toStdString());
    auto call = callChecked<tm::RetryTaskRequest, tm::RetryTaskResponse>("RetryTask", std::move(request));
    // The reply carries nothing the caller needs, but awaiting it is what lets a refusal or a
    // failed call surface.
    co_await std::move(call);
}

QCoro::Task<void> UnifiedTaskGrpcService::deleteTask(QString taskId, QString spaceId) const
{
    requireChannel();
    tm::DeleteTaskRequest request;
    request.set_task_id(taskId.toStdString());
    if (!spaceId.isEmpty())
        request.set_space_id(spaceId.toStdString());
    auto call = callChecked<tm::DeleteTaskRequest, tm::DeleteTaskResponse>("DeleteTask", std::move(request));
    // As in retryTask, finishing without an exception is the only sign of success.
    co_await std::move(call);
}

QCoro::Task<qint64> UnifiedTaskGrpcService::purgeTerminalTasks(QString spaceId) const
{
    requireChannel();
    // An empty request purges the finished tasks of every space: without a space (none is active
    // yet) nothing is sent.
    if (spaceId.isEmpty())
        throw StateError(QStringLiteral("no active space to purge finished tasks of"));
    tm::PurgeTerminalTasksRequest request;
    // Set without a condition, unlike in the other calls, because the check above has ruled out an
    // empty id.
    request.set_space_id(spaceId.toStdString());
    auto call = callChecked<tm::PurgeTerminalTasksRequest, tm::PurgeTerminalTasksResponse>(
        "PurgeTerminalTasks", std::move(request));
    const tm::PurgeTerminalTasksResponse response = co_await std::move(call);
    co_return response.deleted_count();
}

// Asks for the descendants and for dependency links in both directions, with kGraphMaxNodes (200)
// as the requested limit.
QCoro::Task<TaskGraphInfo> UnifiedTaskGrpcService::getTaskGraph(QString rootTaskId, QString spaceId) const
{
    requireChannel();
    tm::GetTaskGraphRequest request;
    request.set_root_task_id(rootTaskId.toStdString());
    request.set_include_descendants(true);
    request.set_include_dependencies(true);
    request.set_include_dependents(true);
    request.set_max_nodes(kGraphMaxNodes);
    if (!spaceId.isEmpty())
        request.set_space_id(spaceId.toStdString());
    auto call = callChecked<tm::GetTaskGraphRequest, tm::GetTaskGraphResponse>("GetTaskGraph", std::move(request));
    const tm::GetTaskGraphResponse response = co_await std::move(call);
    // If the reply has no graph, protobuf's accessor gives a default one, so the converter
    // receives an empty graph and not a null.
    co_return convertTaskGraph(response.graph());
}

} // namespace tolvane
