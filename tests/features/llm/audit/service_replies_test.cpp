// The agent facade's services against the fake node agent: replies that count only with their
// record, listings read to the end (repeats, blank and repeated tokens), the run listing request
// and the deadlines that the callers fix.

#include "features/llm/data/goals/goal_grpc_service.h"
#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/permissions/permission_profile_grpc_service.h"
#include "features/llm/data/projects/project_grpc_service.h"
#include "features/llm/data/providers/provider_model_grpc_service.h"
#include "features/llm/data/remote/remote_control_grpc_service.h"
#include "features/llm/data/runs/run_grpc_service.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;

class ServiceRepliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
    }

    template <class Message>
    void reply(const Message& message)
    {
        server.setCatchAllReply(grpc::Status::OK, message.SerializeAsString());
    }

    test::FakeNodeAgentServer server;
    test::FakeRunService runs;
    FakeAgentChannel channels;
};

// Calls whose reply carries its record at field 3 and counts only with it.
struct RecordCall {
    const char* name;
    std::function<QCoro::Task<void>(const ChannelProvider&)> call;
};

template <class Service, class Request, class Response>
RecordCall recordCall(const char* name,
    QCoro::Task<Response> (Service::*method)(Request, typename Service::Timeout) const)
{
    return {name, [method](const ChannelProvider& channels) -> QCoro::Task<void> {
                Service service(channels);
                auto task = (service.*method)(Request(), std::nullopt);
                co_await task;
            }};
}

TEST_F(ServiceRepliesTest, ASuccessWithoutItsRecordIsAFailure)
{
    const std::vector<RecordCall> calls = {
        recordCall("CreateGoal", &GoalGrpcService::createGoal),
        recordCall("UpdateGoal", &GoalGrpcService::updateGoal),
        recordCall("SetGoalStatus", &GoalGrpcService::setGoalStatus),
        recordCall("CreateThread", &ThreadGrpcService::createThread),
        recordCall("GetThread", &ThreadGrpcService::getThread),
        recordCall("ForkThread", &ThreadGrpcService::forkThread),
        recordCall("UpdateThread", &ThreadGrpcService::updateThread),
        recordCall("MutateThreadLifecycle", &ThreadGrpcService::mutateThreadLifecycle),
        recordCall("CreateProject", &ProjectGrpcService::createProject),
        recordCall("GetProject", &ProjectGrpcService::getProject),
        recordCall("ResolveVoiceInteractionProject", &ProjectGrpcService::resolveVoiceInteractionProject),
        recordCall("SetProjectMemoryTrust", &ProjectGrpcService::setProjectMemoryTrust),
        recordCall("RevokeProjectMemory", &ProjectGrpcService::revokeProjectMemory),
        recordCall("RebuildProjectMemoryIndex", &ProjectGrpcService::rebuildProjectMemoryIndex),
        recordCall("PreviewProjectMemoryImport", &ProjectGrpcService::previewProjectMemoryImport),
        recordCall("ImportProjectMemories", &ProjectGrpcService::importProjectMemories),
        recordCall("CreateRemotePairing", &RemoteControlGrpcService::createRemotePairing),
        recordCall("RevokeRemoteDevice", &RemoteControlGrpcService::revokeRemoteDevice),
    };
    // Every reply above has `error` at 1, `success` at 2 and its record at 3.
    llm::GoalResponse bare;
    bare.set_success(true);
    auto withRecord = bare;
    withRecord.mutable_goal();
    for (const auto& call : calls) {
        reply(bare);
        EXPECT_THROW(waitForTask(call.call(channels)), CommonPublicFailure) << call.name;
        reply(withRecord);
        EXPECT_NO_THROW(waitForTask(call.call(channels))) << call.name;
    }
}

TEST_F(ServiceRepliesTest, AProjectUpdateCountsWithoutTheProjectButNotWithoutSuccess)
{
    // The caller applies the values it sent when the saved project does not come back.
    ProjectGrpcService projects(channels);
    llm::UpdateProjectResponse bare;
    bare.set_success(true);
    reply(bare);
    EXPECT_FALSE(waitForTask(projects.updateProject({}, std::nullopt)).has_project());
    llm::UpdateProjectResponse refused;
    refused.mutable_project()->set_project_id("p1");
    reply(refused);
    EXPECT_THROW(waitForTask(projects.updateProject({}, std::nullopt)), CommonPublicFailure);
}

TEST_F(ServiceRepliesTest, ACorrectionNeedsBothItems)
{
    ProjectGrpcService projects(channels);
    llm::CorrectProjectMemoryResponse half;
    half.set_success(true);
    half.mutable_revoked_memory()->set_item_id("old");
    reply(half);
    EXPECT_THROW(waitForTask(projects.correctProjectMemory({})), CommonPublicFailure);
    half.mutable_corrected_memory()->set_item_id("new");
    reply(half);
    EXPECT_EQ(waitForTask(projects.correctProjectMemory({})).corrected_memory().item_id(), "new");
}

TEST_F(ServiceRepliesTest, GoalsAndProfilesAreReadToTheEndAndStopOnARepeatedToken)
{
    GoalGrpcService goals(channels);
    llm::ListGoalsResponse goalPage;
    goalPage.set_success(true);
    goalPage.add_goals()->set_goal_id("g1");
    reply(goalPage);
    EXPECT_EQ(waitForTask(goals.listAllGoals("project")).size(), 1u);
    EXPECT_THROW(waitForTask(goals.listAllGoals(" ")), LlmRequestError);

    server.clearCalls();
    goalPage.set_next_page_token("again");
    reply(goalPage);
    EXPECT_THROW(waitForTask(goals.listAllGoals("project")), LlmReplyError);
    EXPECT_EQ(server.calls().size(), 2u);

    PermissionProfileGrpcService profiles(channels);
    llm::ListConfiguredPermissionProfilesResponse profilePage;
    profilePage.set_success(true);
    profilePage.add_profiles();
    reply(profilePage);
    EXPECT_EQ(waitForTask(profiles.listAllConfiguredPermissionProfiles()).size(), 1u);
    profilePage.set_next_page_token("again");
    reply(profilePage);
    EXPECT_THROW(waitForTask(profiles.listAllConfiguredPermissionProfiles()), LlmReplyError);
    profilePage.set_success(false);
    reply(profilePage);
    EXPECT_THROW(waitForTask(profiles.listAllConfiguredPermissionProfiles()), CommonPublicFailure);
}

TEST_F(ServiceRepliesTest, ThreadAndProjectListingsDropIdenticalRepeatsAndEndOnABlankToken)
{
    ThreadGrpcService threads(channels);
    llm::ListThreadsResponse threadPage;
    threadPage.set_success(true);
    threadPage.add_threads()->set_thread_id("t1");
    threadPage.add_threads()->set_thread_id("t1");
    threadPage.set_next_page_token("  ");
    reply(threadPage);
    EXPECT_EQ(waitForTask(threads.listAllThreads("project")).size(), 1u);
    threadPage.mutable_threads(1)->set_title("changed");
    reply(threadPage);
    EXPECT_THROW(waitForTask(threads.listAllThreads("project")), LlmReplyError);

    llm::ListThreadMessagesResponse messagePage;
    messagePage.set_success(true);
    messagePage.add_messages()->set_message_id("m1");
    messagePage.add_messages()->set_message_id("m2");
    messagePage.set_next_page_token("next");
    reply(messagePage);
    EXPECT_THROW(waitForTask(threads.listAllThreadMessages("thread")), LlmReplyError);
    messagePage.clear_next_page_token();
    reply(messagePage);
    EXPECT_EQ(waitForTask(threads.listAllThreadMessages("thread")).size(), 2u);

    ProjectGrpcService projects(channels);
    llm::ListProjectsResponse projectPage;
    projectPage.set_success(true);
    projectPage.add_projects()->set_project_id("p1");
    *projectPage.add_projects() = projectPage.projects(0);
    reply(projectPage);
    EXPECT_EQ(waitForTask(projects.listAllProjects()).size(), 1u);
    projectPage.mutable_projects(1)->set_title("other");
    reply(projectPage);
    EXPECT_THROW(waitForTask(projects.listAllProjects()), LlmReplyError);
}

TEST_F(ServiceRepliesTest, ARepeatedProjectWithAMapIsTheSameProject)
{
    // Each parsed copy orders its map entries its own way on the wire: with this many entries two
    // copies practically never agree byte for byte.
    llm::Project project;
    project.set_project_id("p1");
    auto& metadata = *project.mutable_workspace()->mutable_failure()->mutable_metadata();
    for (int i = 0; i < 16; ++i)
        metadata["key" + std::to_string(i)] = "value" + std::to_string(i);
    llm::ListProjectsResponse projectPage;
    projectPage.set_success(true);
    *projectPage.add_projects() = project;
    *projectPage.add_projects() = project;
    reply(projectPage);
    ProjectGrpcService projects(channels);
    const auto listed = waitForTask(projects.listAllProjects());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].workspace().failure().metadata().size(), 16u);

    (*projectPage.mutable_projects(1)->mutable_workspace()->mutable_failure()->mutable_metadata())["key3"] = "other";
    reply(projectPage);
    EXPECT_THROW(waitForTask(projects.listAllProjects()), LlmReplyError);
}

TEST_F(ServiceRepliesTest, ARunListingAsksForCompletedRunsToo)
{
    llm::ListRunsResponse page;
    page.set_success(true);
    page.add_runs()->set_run_id("r1");
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(page));
    RunGrpcService service(channels);
    EXPECT_EQ(waitForTask(service.listRuns("thread")).size(), 1u);
    const auto requests = runs.listRunsRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].include_completed());
    EXPECT_EQ(requests[0].page_size(), 20);

    // The source of a regeneration is looked up by its reply, 100 runs a page.
    page.mutable_runs(0)->set_assistant_message_id("reply");
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(page));
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(page));
    EXPECT_EQ(waitForTask(service.runOfReply("thread", "reply"))->run_id(), "r1");
    EXPECT_FALSE(waitForTask(service.runOfReply("thread", "other")).has_value());
    EXPECT_EQ(runs.listRunsRequests().back().page_size(), 100);
}

TEST_F(ServiceRepliesTest, PlanCallsRefuseABlankRunBeforeSending)
{
    RunGrpcService service(channels);
    server.clearCalls();
    EXPECT_THROW(waitForTask(service.getRunPlanGraph(" ")), LlmRequestError);
    EXPECT_THROW(waitForTask(service.listRunPlanRevisions("")), LlmRequestError);
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(ServiceRepliesTest, ModelListingsCarryTheirOwnDeadlines)
{
    using namespace std::chrono;
    ProviderModelGrpcService providers(channels);
    struct Case {
        const char* method;
        std::function<void()> call;
        seconds deadline;
    };
    llm::ListProviderModelCatalogResponse catalog;
    catalog.set_success(true);
    catalog.mutable_snapshot();
    const std::vector<Case> cases = {
        {"ListRuntimeModels", [&] { waitForTask(providers.listRuntimeModels({})); }, seconds(8)},
        {"ListProviderModelCatalog", [&] { waitForTask(providers.listProviderModelCatalog({})); }, seconds(4)},
        {"TestProvider", [&] { waitForTask(providers.testProvider({})); }, seconds(30)},
        {"ListProviders", [&] { waitForTask(providers.listProviders({})); }, seconds(30)},
    };
    for (const auto& c : cases) {
        reply(catalog);
        server.clearCalls();
        const auto before = system_clock::now();
        EXPECT_NO_THROW(c.call()) << c.method;
        ASSERT_EQ(server.calls().size(), 1u) << c.method;
        ASSERT_TRUE(server.calls()[0].deadline.has_value()) << c.method;
        const auto left = *server.calls()[0].deadline - before;
        EXPECT_GT(left, c.deadline - seconds(2)) << c.method;
        EXPECT_LE(left, c.deadline + seconds(1)) << c.method;
    }
}

} // namespace
} // namespace tolvane
