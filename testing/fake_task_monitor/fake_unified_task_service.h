#pragma once

// The node agent's unified task service, scripted per test: each SubscribeTaskEvents stream plays
// the next script (events, holds, a forced end or error), each command answers from its queue and
// keeps its requests.
//
//   FakeUnifiedTaskService tasks;
//   server.addService(&tasks);
//   tasks.subscribeTaskEvents.push(StreamScript<tm::TaskEvent>().message(e1).message(resyncEvent()).stayOpen());
//   tasks.cancelTask.pushSuccess(refused<tm::CancelUnifiedTaskResponse>(true));
//   ... EXPECT_TRUE(tasks.cancelTask.requests().at(0).cascade());
//
// With a DemoTaskTable set (the demo executable), streams and commands work on that table instead.

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_task_monitor/demo_task_table.h"

#include "brivanta/facade/task_monitor/unified_task.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

class FakeUnifiedTaskService final : public tm::UnifiedTaskService::Service {
public:
    ReplyQueue<StreamScript<tm::TaskEvent>> subscribeTaskEvents;
    ScriptedCall<tm::CancelUnifiedTaskRequest, tm::CancelUnifiedTaskResponse> cancelTask;
    ScriptedCall<tm::RetryTaskRequest, tm::RetryTaskResponse> retryTask;
    ScriptedCall<tm::DeleteTaskRequest, tm::DeleteTaskResponse> deleteTask;
    ScriptedCall<tm::PurgeTerminalTasksRequest, tm::PurgeTerminalTasksResponse> purgeTerminalTasks;
    ScriptedCall<tm::GetTaskGraphRequest, tm::GetTaskGraphResponse> getTaskGraph;

    // Not owned; must outlive the server. Commands then change the table.
    void serveDemo(DemoTaskTable* table);

    std::vector<tm::SubscribeTaskEventsRequest> subscribeRequests() const
    {
        std::lock_guard lock(mutex_);
        return subscriptions_;
    }

    grpc::Status SubscribeTaskEvents(grpc::ServerContext* context, const tm::SubscribeTaskEventsRequest* request,
        grpc::ServerWriter<tm::TaskEvent>* writer) override;
    grpc::Status CancelTask(grpc::ServerContext* context, const tm::CancelUnifiedTaskRequest* request,
        tm::CancelUnifiedTaskResponse* response) override
    {
        return cancelTask.serve(context, request, response);
    }
    grpc::Status RetryTask(grpc::ServerContext* context, const tm::RetryTaskRequest* request,
        tm::RetryTaskResponse* response) override
    {
        return retryTask.serve(context, request, response);
    }
    grpc::Status DeleteTask(grpc::ServerContext* context, const tm::DeleteTaskRequest* request,
        tm::DeleteTaskResponse* response) override
    {
        return deleteTask.serve(context, request, response);
    }
    grpc::Status PurgeTerminalTasks(grpc::ServerContext* context, const tm::PurgeTerminalTasksRequest* request,
        tm::PurgeTerminalTasksResponse* response) override
    {
        return purgeTerminalTasks.serve(context, request, response);
    }
    grpc::Status GetTaskGraph(grpc::ServerContext* context, const tm::GetTaskGraphRequest* request,
        tm::GetTaskGraphResponse* response) override
    {
        return getTaskGraph.serve(context, request, response);
    }

private:
    mutable std::mutex mutex_;
    std::vector<tm::SubscribeTaskEventsRequest> subscriptions_;
    DemoTaskTable* demo_ = nullptr;
};

} // namespace tolvane::test
