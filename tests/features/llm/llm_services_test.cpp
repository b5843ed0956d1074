// The agent facade's service classes against the fake node agent's catch-all: the method paths,
// accepted replies, mapped failures, the replies read by their payload, and one stream.

#include "features/llm/data/connectors/connector_browser_grpc_service.h"
#include "features/llm/data/features/feature_grpc_service.h"
#include "features/llm/data/goals/goal_grpc_service.h"
#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"
#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/permissions/permission_profile_grpc_service.h"
#include "features/llm/data/runs/plan_graph_reading.h"
#include "features/llm/data/projects/project_grpc_service.h"
#include "features/llm/data/projects/project_memory_pages.h"
#include "features/llm/data/inbox/project_inbox_grpc_service.h"
#include "features/llm/data/providers/provider_model_grpc_service.h"
#include "features/llm/data/providers/provider_save_reply.h"
#include "features/llm/data/providers/provider_update_request.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/remote/remote_control_grpc_service.h"
#include "features/llm/data/runs/run_grpc_service.h"
#include "features/llm/data/skills/skill_grpc_service.h"
#include "features/llm/data/threads/thread_grpc_service.h"
#include "features/llm/data/tools/tool_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;

// Runs the agent facade's gRPC services against a fake server in the same process, which gives one
// settable reply to whatever method is called. A test sets the reply, awaits a service call on the
// fixture's channel, then checks the returned message or the exception type and, where it matters,
// the calls the server recorded. Because the reply is plain bytes, one message can stand in for
// the replies of several methods as long as the field numbers agree. Helpers that join pages,
// order plan nodes or build provider updates are tested alongside, some of them without the
// server.
class LlmServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to be running before the channel is made, as connectTo requires a started
        // one.
        server.start();
        channels.connectTo(server);
    }

    // Replaces the reply for every method at once, and it stays until the next change. The message
    // type need not be that of the method called; the client decodes the bytes as its own response
    // type.
    template <class Message>
    void reply(const Message& message)
    {
        server.setCatchAllReply(grpc::Status::OK, message.SerializeAsString());
    }

    // Declared before the channel holder, so it is destroyed after it and the fixture's channel
    // reference goes first.
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

// One call of every service: a successful envelope is returned, a refused one is mapped.
struct ServiceCall {
    const char* path;
    std::function<QCoro::Task<void>(const ChannelProvider&)> call;
};

// The service, request and response types are all deduced from the method pointer, so an entry
// needs only a path and a method. It fits const methods that take a request and a timeout.
template <class Service, class Request, class Response>
ServiceCall callOf(const char* path,
    QCoro::Task<Response> (Service::*method)(Request, typename Service::Timeout) const)
{
    // This lambda is a coroutine, and its captured method pointer lives in the lambda object, not
    // in the coroutine. The object must therefore outlive the call, which it does inside the
    // static list below.
    return {path, [method](const ChannelProvider& channels) -> QCoro::Task<void> {
                // The service is a local of the coroutine, so it stays alive until the awaited
                // reply has arrived.
                Service service(channels);
                co_await (service.*method)(Request(), std::nullopt);
            }};
}

const std::vector<ServiceCall>& serviceCalls()
{
    // Built once and kept for the whole run, so the returned reference and the stored lambdas stay
    // valid while calls are awaited.
    static const std::vector<ServiceCall> calls = {
        callOf("RunService/GetRunWorkspace", &RunGrpcService::getRunWorkspace),
        callOf("RunService/GetRunCostSummary", &RunGrpcService::getRunCostSummary),
        callOf("ProjectInboxService/ListProjectInbox", &ProjectInboxGrpcService::listProjectInbox),
        callOf("ToolService/ListAvailableTools", &ToolGrpcService::listAvailableTools),
        callOf("GoalService/ListGoals", &GoalGrpcService::listGoals),
        callOf("PermissionProfileService/ListConfiguredPermissionProfiles",
            &PermissionProfileGrpcService::listConfiguredPermissionProfiles),
        callOf("ThreadService/GetThread", &ThreadGrpcService::getThread),
        callOf("ProjectService/GetProject", &ProjectGrpcService::getProject),
        callOf("RemoteControlService/ListRemoteDevices", &RemoteControlGrpcService::listRemoteDevices),
        callOf("FeatureService/ListMCPServers", &FeatureGrpcService::listMCPServers),
        callOf("ConnectorBrowserService/ListConnectorActions",
            &ConnectorBrowserGrpcService::listConnectorActions),
        callOf("ProviderModelService/ListProviders", &ProviderModelGrpcService::listProviders),
        callOf("SkillService/ListSkills", &SkillGrpcService::listSkills),
        callOf("LifecycleHookService/ListLifecycleHookHandlers",
            &LifecycleHookGrpcService::listLifecycleHookHandlers),
    };
    return calls;
}

TEST_F(LlmServicesTest, EveryServiceAcceptsSuccessAndMapsRefusals)
{
    llm::GoalResponse ok;
    ok.set_success(true);
    // Field 3 holds each reply's record; calls that return one count only with it.
    ok.mutable_goal();
    // Success is left at false and only the error is set, which is the shape of a refused reply.
    llm::GoalResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);

    for (const auto& call : serviceCalls()) {
        const std::string path = std::string("/brivanta.facade.llm.") + call.path;
        // Forgets the calls of the previous service, so exactly one call is expected below.
        server.clearCalls();
        reply(ok);
        EXPECT_NO_THROW(waitForTask(call.call(channels))) << path;
        ASSERT_EQ(server.calls().size(), 1u) << path;
        EXPECT_EQ(server.calls()[0].method, path);

        reply(refused);
        try {
            waitForTask(call.call(channels));
            // Does not end the test, so the remaining services are still checked.
            ADD_FAILURE() << path << " accepted a refused reply";
        } catch (const CommonPublicFailure& failure) {
            EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound) << path;
        }

        // Here the call itself fails, with no reply to read. That has to surface as
        // GrpcPublicFailure, distinct from the refusal inside a successful call above.
        server.setCatchAllReply(grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "raw"));
        EXPECT_THROW(waitForTask(call.call(channels)), GrpcPublicFailure) << path;
    }
}

// A call takes the caller's deadline when one is given, else its own (30 s unless the call names
// another).
TEST_F(LlmServicesTest, ACallersDeadlineWinsOverTheCallsOwn)
{
    using std::chrono::seconds;
    using Timeout = ProviderModelGrpcService::Timeout;
    ProviderModelGrpcService providers(channels);
    // Kept as named functions because the cases below hold references to them.
    const std::function<void(Timeout)> runtimeModels = [&](Timeout t) {
        waitForTask(providers.listRuntimeModels({}, t));
    };
    const std::function<void(Timeout)> listProviders = [&](Timeout t) { waitForTask(providers.listProviders({}, t)); };
    struct Case {
        const char* method;
        const std::function<void(Timeout)>& call;
        Timeout given;
        seconds expected;
    };
    // The given deadlines lie on either side of the call's own. Taking the shorter would turn 20 s
    // into 8 s for ListRuntimeModels, and taking the longer would turn 5 s into 30 s for
    // ListProviders, so only the rule that the caller wins passes every row.
    const Case cases[] = {
        {"ListRuntimeModels", runtimeModels, std::nullopt, seconds(8)},
        {"ListRuntimeModels", runtimeModels, seconds(20), seconds(20)},
        {"ListProviders", listProviders, std::nullopt, seconds(30)},
        {"ListProviders", listProviders, seconds(5), seconds(5)},
    };
    // Both replies read `success` from the same field.
    llm::ListProvidersResponse ok;
    ok.set_success(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // -1 in the trace marks a row without a deadline from the caller.
        SCOPED_TRACE(c.given ? c.given->count() : -1);
        reply(ok);
        server.clearCalls();
        // Taken before the call, so the time left is measured from slightly before the deadline
        // was set. The window allows for that and for transfer: with 8 s expected, more than 6 s
        // and at most 9 s passes, which still keeps 5, 8, 20 and 30 apart.
        const auto before = std::chrono::system_clock::now();
        c.call(c.given);
        ASSERT_EQ(server.calls().size(), 1u);
        EXPECT_EQ(server.calls()[0].method, std::string("/brivanta.facade.llm.ProviderModelService/") + c.method);
        // Asserted before it is dereferenced; a call sent without a deadline fails here.
        ASSERT_TRUE(server.calls()[0].deadline.has_value());
        const auto left = *server.calls()[0].deadline - before;
        EXPECT_GT(left, c.expected - seconds(2));
        EXPECT_LE(left, c.expected + seconds(1));
    }
}

// This reply is the page itself, with no success flag or error set, and the service must return it
// without treating that as a refusal.
TEST_F(LlmServicesTest, ProviderFileRepliesHaveNoEnvelope)
{
    llm::ProviderFilePage page;
    page.add_files();
    page.set_next_cursor("c");
    reply(page);
    RunGrpcService runService(channels);
    EXPECT_EQ(waitForTask(runService.listProviderFiles({})).next_cursor(), "c");
}

TEST_F(LlmServicesTest, APurgeReportStandsWhateverSuccessSays)
{
    llm::PurgeThreadResponse blocked;
    // A blocked purge still brings a report, and the report is what the caller needs. The presence
    // of the result decides, and success false does not turn it into a failure.
    blocked.set_success(false);
    blocked.mutable_result()->set_status(llm::THREAD_PURGE_STATUS_BLOCKED);
    reply(blocked);
    ThreadGrpcService threads(channels);
    EXPECT_EQ(waitForTask(threads.purgeThread({})).result().status(), llm::THREAD_PURGE_STATUS_BLOCKED);

    // With neither a result nor success, the reply is treated as a refusal.
    reply(llm::PurgeThreadResponse());
    EXPECT_THROW(waitForTask(threads.purgeThread({})), CommonPublicFailure);
}

TEST_F(LlmServicesTest, ACatalogueReplyIsReadErrorFirst)
{
    ProviderModelGrpcService providers(channels);
    llm::RefreshProviderModelCatalogResponse snapshot;
    // Touching the mutable accessor is enough to make the empty snapshot present.
    snapshot.mutable_snapshot();
    reply(snapshot);
    EXPECT_NO_THROW(waitForTask(providers.refreshProviderModelCatalog({})));

    auto failed = snapshot;
    // An error counts by its presence, even with no code and with a snapshot beside it.
    failed.mutable_error();
    reply(failed);
    EXPECT_THROW(waitForTask(providers.refreshProviderModelCatalog({})), CommonPublicFailure);

    // Neither an error nor a snapshot: the server refused nothing but sent an unusable reply,
    // hence the different exception type.
    reply(llm::RefreshProviderModelCatalogResponse());
    EXPECT_THROW(waitForTask(providers.refreshProviderModelCatalog({})), LlmReplyError);
}

TEST_F(LlmServicesTest, CollaborationIsWatchedAsAStream)
{
    llm::ThreadCollaborationEvent event;
    event.mutable_message()->set_message_id("m1");
    // On a streaming method, the one reply arrives as a single event and the OK status then ends
    // the stream.
    reply(event);
    ThreadGrpcService threads(channels);
    std::vector<std::string> received;
    bool finished = false;
    StreamHandlers<llm::ThreadCollaborationEvent> handlers;
    handlers.onMessage = [&](const llm::ThreadCollaborationEvent& e) {
        received.push_back(e.message().message_id());
    };
    // Becomes true only on an OK end, so a stream that fails does not satisfy the wait below.
    handlers.onFinished = [&](const CallStatus& end) { finished = end.ok(); };
    // The handlers write to the locals above by reference. The watch is declared after them, so it
    // is destroyed before them.
    auto watch = threads.watchThreadCollaboration({}, std::move(handlers));
    ASSERT_TRUE(test::pumpUntil([&] { return finished; }));
    EXPECT_EQ(received, std::vector<std::string>{"m1"});
    EXPECT_EQ(server.calls().back().method,
        "/brivanta.facade.llm.ThreadService/WatchThreadCollaboration");
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// Builds a page that keeps the paging rules: a cursor is present exactly when more pages follow.
// Tests then break one rule at a time. Two pages with the same item id carry equal cursors, which
// is how a repeat is made.
llm::ListProjectMemoriesResponse memoryPage(int items, bool more, const char* itemId = "i1")
{
    llm::ListProjectMemoriesResponse page;
    page.set_success(true);
    for (int i = 0; i < items; ++i)
        page.add_memories();
    page.set_has_more(more);
    if (more) {
        page.mutable_next_cursor()->set_updated_at(5);
        page.mutable_next_cursor()->set_item_id(itemId);
        page.mutable_next_cursor()->set_query_sha256(std::string(32, 'q'));
    }
    return page;
}

TEST(ProjectMemoryPages, ChecksEveryPage)
{
    // The argument is the page size, the most items a page may hold. addPage returns whether
    // another page is to be fetched, so the last page gives false, and 2 + 2 + 1 items are
    // collected.
    ProjectMemoryPages pages(2);
    EXPECT_TRUE(pages.addPage(memoryPage(2, true, "a")));
    EXPECT_TRUE(pages.addPage(memoryPage(2, true, "b")));
    EXPECT_FALSE(pages.addPage(memoryPage(1, false)));
    EXPECT_EQ(pages.items().size(), 5u);

    // Each refusal uses a fresh collector, so earlier pages play no part. Refused are two items
    // where one was asked for, more pages without a cursor, a cursor digest that is not 32 bytes,
    // and a cursor on the last page.
    EXPECT_THROW(ProjectMemoryPages(1).addPage(memoryPage(2, false)), LlmReplyError);
    auto noCursor = memoryPage(1, true);
    noCursor.clear_next_cursor();
    EXPECT_THROW(ProjectMemoryPages(2).addPage(noCursor), LlmReplyError);
    auto shortDigest = memoryPage(1, true);
    shortDigest.mutable_next_cursor()->set_query_sha256("x");
    EXPECT_THROW(ProjectMemoryPages(2).addPage(shortDigest), LlmReplyError);
    auto cursorAtEnd = memoryPage(1, false);
    *cursorAtEnd.mutable_next_cursor() = memoryPage(1, true).next_cursor();
    EXPECT_THROW(ProjectMemoryPages(2).addPage(cursorAtEnd), LlmReplyError);
}

TEST_F(LlmServicesTest, AMemoryListingStopsOnARepeatedCursor)
{
    // The server repeats this page for every request. The first copy is accepted and its cursor
    // followed; the second brings the same cursor, so the listing stops after two calls where it
    // would otherwise never end.
    reply(memoryPage(1, true));
    ProjectGrpcService projects(channels);
    llm::ListProjectMemoriesRequest request;
    request.set_page_size(50);
    EXPECT_THROW(waitForTask(ProjectMemoryPages::listAll(projects, request)), LlmReplyError);
    EXPECT_EQ(server.calls().size(), 2u);

    reply(memoryPage(1, false));
    EXPECT_EQ(waitForTask(ProjectMemoryPages::listAll(projects, request)).size(), 1u);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(LlmServicesTest, PlanRevisionsArePagedUntilAnEmptyToken)
{
    RunGrpcService runService(channels);
    llm::ListRunPlanRevisionsResponse last;
    last.set_success(true);
    last.add_revisions()->set_revision(3);
    // This reply has no next page token, which marks the last page, so one call is enough.
    reply(last);
    EXPECT_EQ(waitForTask(runService.listRunPlanRevisions("run")).size(), 1u);

    auto looping = last;
    // Every page now names the token "t" again. The repeat must raise an error, or the paging
    // would go on without end.
    looping.set_next_page_token("t");
    reply(looping);
    EXPECT_THROW(waitForTask(runService.listRunPlanRevisions("run")), LlmReplyError);

    // Success without a revision is a valid answer, a run that has no plan yet, and is returned as
    // it is.
    llm::GetRunPlanGraphResponse noPlan;
    noPlan.set_success(true);
    reply(noPlan);
    EXPECT_FALSE(waitForTask(runService.getRunPlanGraph("run")).has_revision());
    auto failedWithPlan = noPlan;
    failedWithPlan.set_success(false);
    // A plan in the reply does not make up for success being false.
    failedWithPlan.mutable_revision();
    reply(failedWithPlan);
    EXPECT_THROW(waitForTask(runService.getRunPlanGraph("run")), CommonPublicFailure);
}

TEST(PlanGraphReading, NodesFollowTheirDisplayOrderStably)
{
    llm::PlanGraph graph;
    // Nodes with equal order keep the order in which they arrived: a before b at 1, c before d at
    // 2. Sorting without that guarantee could give "bacd".
    const std::pair<const char*, unsigned> nodes[] = {{"c", 2}, {"a", 1}, {"d", 2}, {"b", 1}};
    for (const auto& [id, order] : nodes) {
        auto* node = graph.add_nodes();
        node->set_node_id(id);
        node->set_display_order(order);
    }
    std::string ids;
    for (const auto& node : planNodesInDisplayOrder(graph))
        ids += node.node_id();
    EXPECT_EQ(ids, "abcd");
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(LlmServicesTest, ProviderSavesAreReadByTheirContract)
{
    ProviderModelGrpcService providers(channels);
    // Follows a save through its three steps: build the request, send it, then interpret the
    // reply. The service hands on replies with success false, as the reader has to tell a failed
    // validation from a refused save.
    auto save = [&](const llm::UpdateProviderResponse& response) {
        reply(response);
        auto request = buildProviderUpdate("p1", ProviderChange{.isActive = false});
        return readProviderSave(waitForTask(providers.updateProvider(request)), "updateProvider");
    };
    llm::UpdateProviderResponse passed;
    passed.set_success(true);
    passed.mutable_provider()->set_provider_id("p1");
    passed.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_PASSED);
    EXPECT_TRUE(save(passed).passed);
    EXPECT_TRUE(server.calls().back().method.ends_with("ProviderModelService/UpdateProvider"));

    // The validation ran and did not pass. That is a result to show, so it is returned with passed
    // false and does not throw.
    auto notPassed = passed;
    notPassed.set_success(false);
    notPassed.clear_provider();
    notPassed.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_FAILED);
    EXPECT_FALSE(save(notPassed).passed);

    // The same reply with an error added is a refusal, and the error outranks the report.
    auto failed = notPassed;
    failed.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_CONFLICT);
    EXPECT_THROW(save(failed), CommonPublicFailure);
    // An error beside success contradicts itself, and a reply without a report leaves the result
    // unknown. Both count as broken replies, not as refusals.
    auto errorWithSuccess = passed;
    errorWithSuccess.mutable_error();
    EXPECT_THROW(save(errorWithSuccess), LlmReplyError);
    auto noReport = passed;
    noReport.clear_validation_report();
    EXPECT_THROW(save(noReport), LlmReplyError);
}

TEST(ProviderUpdate, SendsOnlyTheGivenFieldsWithPresence)
{
    const auto off = buildProviderUpdate("p1", ProviderChange{.isActive = false});
    // The value is false, so only presence shows the server that it was given.
    EXPECT_TRUE(off.has_is_active());
    EXPECT_FALSE(off.has_name());
    EXPECT_FALSE(off.has_api_key());
    // A key of white space alone is the same as none and is left out of the update; a real one is
    // trimmed.
    const struct {
        QString typed;
        std::optional<std::string> sent;
    } keys[] = {
        {QString(), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QStringLiteral("\n"), std::nullopt},
        {QStringLiteral(" sk-1\t"), "sk-1"},
    };
    for (const auto& key : keys) {
        const auto update = buildProviderUpdate("p1", ProviderChange{.apiKey = key.typed});
        // Presence and value are compared together, so a key sent as an empty string would not
        // pass for one left out.
        EXPECT_EQ(update.has_api_key() ? std::optional(update.api_key()) : std::nullopt, key.sent)
            << key.typed.toStdString();
    }
    // An alias behaves differently from a key: given but empty, it is still sent, so an alias can
    // be removed.
    const auto emptyAlias = buildProviderUpdate("p1", ProviderChange{.alias = QString()});
    EXPECT_TRUE(emptyAlias.has_alias());
    EXPECT_THROW(buildProviderUpdate(" ", {}), LlmRequestError);
}

} // namespace
} // namespace tolvane
