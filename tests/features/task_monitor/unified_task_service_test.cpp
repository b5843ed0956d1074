// The task service against the fake node agent: what each call sends, refusals with and without an
// error record, no connection, the event stream, and the graph query's cache.

#include "features/task_monitor/data/services/unified_task_grpc_service.h"
#include "features/task_monitor/state/unified_task_providers.h"

#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_task_monitor/fake_unified_task_service.h"
#include "testing/fake_task_monitor/sample_task_events.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace tm = brivanta::facade::task_monitor;
using tolvane::testing::waitForTask;
using test::accepted;
using test::refused;

// Members are destroyed in reverse order: the service goes first, then the channel provider, then
// the server, and last the fake that the server was given a pointer to. The service's initializer
// uses channels, so channels has to stay declared above it.
class UnifiedTaskServiceTest : public ::testing::Test {
protected:
    UnifiedTaskServiceTest()
    {
        server.addService(&tasks);
        server.start();
        // channelTo takes the server itself, so the channel is made only once the server has been
        // started.
        channels.channel = test::channelTo(server);
    }
    // The destructor body runs before any member is destroyed, so the calls are drained while
    // server, channel and service all still exist. The test that resets the channel gets here with
    // an empty one.
    ~UnifiedTaskServiceTest() override { test::drainCalls(server, channels.channel); }

    test::FakeUnifiedTaskService tasks;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    UnifiedTaskGrpcService service{channels};
};

// Replies are queued before the calls, one per call, and the requests the fake recorded are read
// afterwards.
TEST_F(UnifiedTaskServiceTest, CommandsSendWhatTheFacadeExpects)
{
    auto cancel = accepted<tm::CancelUnifiedTaskResponse>();
    cancel.set_cancelled_count(3);
    tasks.cancelTask.pushSuccess(cancel);
    tasks.retryTask.pushSuccess(accepted<tm::RetryTaskResponse>());
    tasks.deleteTask.pushSuccess(accepted<tm::DeleteTaskResponse>());
    auto purge = accepted<tm::PurgeTerminalTasksResponse>();
    // Five billion does not fit in 32 bits. A count narrowed to 32 bits on the way would come back
    // as 705,032,704 and fail the comparison below.
    purge.set_deleted_count(5'000'000'000LL);
    tasks.purgeTerminalTasks.pushSuccess(purge);

    EXPECT_EQ(waitForTask(service.cancelTask(QStringLiteral("root"), QStringLiteral("space-1"))), 3);
    // A null QString as the space has to arrive as an empty string, which the check on the retry
    // request confirms.
    waitForTask(service.retryTask(QStringLiteral("t1"), QString()));
    waitForTask(service.deleteTask(QStringLiteral("t2"), QStringLiteral("space-1")));
    EXPECT_EQ(waitForTask(service.purgeTerminalTasks(QStringLiteral("space-1"))), 5'000'000'000LL);

    const auto cancelled = tasks.cancelTask.requests().at(0);
    EXPECT_EQ(cancelled.task_id(), "root");
    // The caller passes only a task and a space; the service itself sets cascade, so cancelling a
    // root asks for its descendants too.
    EXPECT_TRUE(cancelled.cascade());
    EXPECT_EQ(cancelled.space_id(), "space-1");
    EXPECT_EQ(tasks.retryTask.requests().at(0).space_id(), "");
    EXPECT_EQ(tasks.deleteTask.requests().at(0).task_id(), "t2");
    EXPECT_EQ(tasks.purgeTerminalTasks.requests().at(0).category_filter(), tm::TASK_CATEGORY_UNSPECIFIED);
    for (const auto& call : server.callsTo("/brivanta.facade.task_monitor.UnifiedTaskService/CancelTask")) {
        // A deadline belongs to the call and not to the request message, so it is read from the
        // server's own record of calls, looked up by full method name.
        ASSERT_TRUE(call.deadline.has_value());
    }
}

TEST_F(UnifiedTaskServiceTest, APurgeIsLimitedToTheActiveSpace)
{
    // Purging without a space would delete the finished tasks of every space.
    const QList<std::pair<QString, std::string>> cases{{QStringLiteral("space-1"), "space-1"},
                                                       {QStringLiteral("team-b"), "team-b"}};
    // Each pair holds the space as the caller passes it and the text expected in the request.
    for (const auto& [space, sent] : cases) {
        // One reply is queued per call that should go out. The refused call further down gets
        // none.
        tasks.purgeTerminalTasks.pushSuccess(accepted<tm::PurgeTerminalTasksResponse>());
        waitForTask(service.purgeTerminalTasks(space));
    }
    // Without a space nothing goes out: an empty request would purge them all.
    EXPECT_THROW(waitForTask(service.purgeTerminalTasks(QString())), StateError);
    // Three purges were asked for and two requests are recorded, so the one that threw did so
    // before sending. The sizes must match before the loop indexes both lists.
    ASSERT_EQ(tasks.purgeTerminalTasks.requests().size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(tasks.purgeTerminalTasks.requests().at(i).space_id(), cases.at(i).second);
        EXPECT_EQ(tasks.purgeTerminalTasks.requests().at(i).category_filter(), tm::TASK_CATEGORY_UNSPECIFIED);
    }
}

TEST_F(UnifiedTaskServiceTest, ARefusalFailsWithOrWithoutAnErrorRecord)
{
    // A refused reply may come with an error record or without one, and both must surface as the
    // same exception type.
    for (bool withError : {true, false}) {
        SCOPED_TRACE(withError);
        // pushSuccess here means that the call itself succeeds. The refusal is inside the reply,
        // so the service has to inspect the body and cannot rely on the gRPC status.
        tasks.cancelTask.pushSuccess(refused<tm::CancelUnifiedTaskResponse>(withError));
        tasks.retryTask.pushSuccess(refused<tm::RetryTaskResponse>(withError));
        tasks.getTaskGraph.pushSuccess(refused<tm::GetTaskGraphResponse>(withError));
        EXPECT_THROW(waitForTask(service.cancelTask(QStringLiteral("a"), QString())), CommonPublicFailure);
        EXPECT_THROW(waitForTask(service.retryTask(QStringLiteral("a"), QString())), CommonPublicFailure);
        EXPECT_THROW(waitForTask(service.getTaskGraph(QStringLiteral("a"), QString())), CommonPublicFailure);
    }
}

TEST_F(UnifiedTaskServiceTest, WithoutAChannelNothingIsSent)
{
    // The service was built while a channel was set. The refusals below therefore depend on it
    // asking the provider when a call is made, not keeping the channel it first saw.
    channels.channel.reset();
    // Subscribing returns a stream and not a task, so the error comes straight out of the call.
    // The other methods are awaited through waitForTask before their error shows.
    EXPECT_THROW(service.subscribeTaskEvents(QString(), {}, {}), StateError);
    // EXPECT_THROW checks the type alone; the message needs a catch block.
    try {
        waitForTask(service.cancelTask(QStringLiteral("a"), QString()));
        FAIL() << "the cancel went through";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("gRPC service unavailable"));
    }
    // A real space is passed so that the missing channel is the reason for the error, and not the
    // refusal of an empty space.
    EXPECT_THROW(waitForTask(service.purgeTerminalTasks(QStringLiteral("space-1"))), StateError);
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(UnifiedTaskServiceTest, TheStreamAsksForSnapshotsOfTheSpaceAndEndsWithItsStatus)
{
    auto lan = test::taskEvent(test::snapshot("t1", tm::TASK_CATEGORY_LAN_UPLOAD, tm::TASK_STATUS_PROCESSING, 12));
    *lan.mutable_lan_transfer() = test::lanDetail("peer", "Bob", 42);
    // The script sends two messages and then closes with a status that is not OK, so one stream
    // covers delivery and ending.
    tasks.subscribeTaskEvents.push(test::StreamScript<tm::TaskEvent>().message(lan).message(test::resyncEvent()).end(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    // Both callbacks write to these locals by reference. They are declared before the stream, so
    // the stream is destroyed first.
    std::vector<TaskEventInfo> received;
    std::optional<CallStatus> ended;
    auto stream = service.subscribeTaskEvents(QString(), [&](const TaskEventInfo& event) { received.push_back(event); },
                                              [&](const CallStatus& end) { ended = end; });
    // The status follows the last message on a gRPC stream, so once the end has been reported both
    // events should be in.
    ASSERT_TRUE(test::pumpUntil([&] { return ended.has_value(); }));
    ASSERT_EQ(received.size(), 2u);
    // std::get throws if the detail holds another alternative, so this line checks the kind of
    // detail as well as the 42 given to lanDetail.
    EXPECT_EQ(std::get<LanTransferDetail>(*received[0].detail).speedBytesPerSecond, 42);
    // A resync request reaches the same callback as ordinary events, so the listener has to look
    // at eventType.
    EXPECT_EQ(received[1].eventType, TaskEventType::resyncRequired);
    EXPECT_EQ(ended->status.error_code(), grpc::StatusCode::UNAVAILABLE);
    const auto request = tasks.subscribeRequests().at(0);
    EXPECT_TRUE(request.include_snapshots());
    EXPECT_EQ(request.space_id(), "");
    const auto calls = server.callsTo("/brivanta.facade.task_monitor.UnifiedTaskService/SubscribeTaskEvents");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
}

TEST_F(UnifiedTaskServiceTest, TheGraphIsAskedOncePerRootAndSpaceAndAFailureIsAskedAgain)
{
    tm::GetTaskGraphResponse graph = accepted<tm::GetTaskGraphResponse>();
    *graph.mutable_graph()->add_nodes()->mutable_task() = test::snapshot("root", tm::TASK_CATEGORY_KNOWLEDGE_BASE,
                                                                         tm::TASK_STATUS_PROCESSING);
    auto* edge = graph.mutable_graph()->add_edges();
    edge->set_from_task_id("root");
    edge->set_to_task_id("child");
    // The edge type is set by number through a cast, and the check on the loaded graph expects it
    // to be read as unspecified instead of failing the whole graph.
    edge->set_type(static_cast<tm::TaskGraphEdgeType>(7));
    // The queued failure answers the first request; every later one gets the fallback graph.
    tasks.getTaskGraph.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    tasks.getTaskGraph.setFallback(test::UnaryReply<tm::GetTaskGraphResponse>::success(graph));
    // The container hands the fixture's service to the notifiers. As a local it is destroyed
    // before that service.
    ProviderContainer scope{{unifiedTaskServiceProvider.overrideWithValue(&service)}};

    TaskGraphNotifier& first = scope.read(taskGraphProvider({QStringLiteral("root"), QString()}));
    first.ensureLoaded();
    // Called while the first load is still running, this must not send a second request; the count
    // of one below proves it.
    first.ensureLoaded();
    ASSERT_TRUE(test::pumpUntil([&] { return !first.state().isLoading(); }));
    EXPECT_TRUE(first.state().hasError());
    EXPECT_EQ(tasks.getTaskGraph.requests().size(), 1u);
    first.ensureLoaded();  // opened again after a failure: asked again
    // An error state is not loading either, so the wait asks for a value as well.
    ASSERT_TRUE(test::pumpUntil([&] { return first.state().hasValue() && !first.state().isLoading(); }));
    EXPECT_EQ(first.state().value().edges.at(0).type, TaskGraphEdgeType::unspecified);
    // This root and space are already loaded, so nothing should be sent. The next line differs
    // only in its space, which makes it a separate entry with its own request.
    scope.read(taskGraphProvider({QStringLiteral("root"), QString()})).ensureLoaded();
    scope.read(taskGraphProvider({QStringLiteral("root"), QStringLiteral("space-2")})).ensureLoaded();
    // The three are the failed request, the repeated one and the one for space-2. That the third
    // carries space-2 shows the loaded graph was not asked for again.
    ASSERT_TRUE(test::pumpUntil([&] { return tasks.getTaskGraph.requests().size() == 3u; }));
    const auto request = tasks.getTaskGraph.requests().at(0);
    EXPECT_EQ(request.max_nodes(), 200);
    EXPECT_TRUE(request.include_descendants() && request.include_dependencies() && request.include_dependents());
    EXPECT_EQ(request.space_id(), "");
    EXPECT_EQ(tasks.getTaskGraph.requests().at(2).space_id(), "space-2");
    // The request count reaches three while the last reply may still be under way. Waiting for it
    // lets the load finish before the container is destroyed.
    ASSERT_TRUE(test::pumpUntil([&] {
        return !scope.read(taskGraphProvider({QStringLiteral("root"), QStringLiteral("space-2")})).state().isLoading();
    }));
}

} // namespace
} // namespace tolvane
