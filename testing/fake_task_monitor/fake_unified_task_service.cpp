/*
 * Connects the task service's RPCs either to scripts or to a live demo table. Setting a table
 * installs a handler on each of the five commands that forwards to it, while a new event stream
 * logs its request and then chooses its source. The table pointer is shared between both paths and
 * is guarded by the mutex.
 */
#include "testing/fake_task_monitor/fake_unified_task_service.h"

namespace tolvane::test {

void FakeUnifiedTaskService::serveDemo(DemoTaskTable* table)
{
    {
        std::lock_guard lock(mutex_);
        demo_ = table;
    }
    cancelTask.answerWith([table](const auto& request, tm::CancelUnifiedTaskResponse* response) {
        response->set_success(true);
        // Success stays true whatever count the table returns, unlike retry and delete, where the
        // table's own bool decides it.
        response->set_cancelled_count(table->cancel(request.task_id()));
        return grpc::Status::OK;
    });
    retryTask.answerWith([table](const auto& request, tm::RetryTaskResponse* response) {
        response->set_success(table->retry(request.task_id()));
        return grpc::Status::OK;
    });
    deleteTask.answerWith([table](const auto& request, tm::DeleteTaskResponse* response) {
        response->set_success(table->remove(request.task_id()));
        return grpc::Status::OK;
    });
    purgeTerminalTasks.answerWith([table](const auto&, tm::PurgeTerminalTasksResponse* response) {
        response->set_success(true);
        response->set_deleted_count(table->purgeTerminal());
        return grpc::Status::OK;
    });
    getTaskGraph.answerWith([table](const auto& request, tm::GetTaskGraphResponse* response) {
        response->set_success(true);
        *response->mutable_graph() = table->graphOf(request.root_task_id());
        return grpc::Status::OK;
    });
}

grpc::Status FakeUnifiedTaskService::SubscribeTaskEvents(grpc::ServerContext* context,
    const tm::SubscribeTaskEventsRequest* request, grpc::ServerWriter<tm::TaskEvent>* writer)
{
    DemoTaskTable* demo = nullptr;
    {
        std::lock_guard lock(mutex_);
        subscriptions_.push_back(*request);
        demo = demo_;
    }
    // A scripted stream takes precedence over the table. The lock is already released here, so a
    // stream that stays open does not block other subscribers or subscribeRequests().
    if (demo != nullptr && !subscribeTaskEvents.scripted())
        return demo->stream(context, writer);
    return subscribeTaskEvents.next().play(context, writer);
}

} // namespace tolvane::test
