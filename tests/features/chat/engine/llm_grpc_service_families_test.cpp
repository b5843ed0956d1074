// The one engine object hands out every operation family over its own channel, and the gateway
// providers yield the families of the process's object rather than objects of their own.

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_permission_profile_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Marks a reply as successful. Given a message, it deduces the type and sends the copy back with
// the flag set; called without one, it starts from an empty message, and the caller must name the
// type because a default argument cannot be deduced from.
template <class Response>
Response succeeded(Response response = {})
{
    response.set_success(true);
    return response;
}

// Starts one server with three fake services and points a fresh engine object at it. The fakes are
// declared before the server, so they outlive it on the way down, and the channel is declared
// before the service that is built on it.
class LLMGrpcServiceFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&threads);
        server.addService(&projects);
        server.addService(&profiles);
        server.start();
        // Comes after start(), so the channel is connected to a server that is already running
        // with its three services.
        channels.connectTo(server);
    }

    test::FakeThreadService threads;
    test::FakeProjectService projects;
    test::FakePermissionProfileService profiles;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    LLMGrpcService service{channels};
};

TEST_F(LLMGrpcServiceFamiliesTest, FamiliesAndTheObjectsOwnCallsReachTheNodeAgentOverItsChannel)
{
    // The replies are queued before the first call, one for each call made below. Those of which
    // only the request matters are empty apart from the success flag.
    llm::GetProjectResponse project;
    project.mutable_project()->set_project_id("p1");
    projects.getProject.pushSuccess(succeeded(project));
    projects.validateApprovalReviewer.pushSuccess(succeeded<llm::ValidateApprovalReviewerResponse>());
    threads.listThreadMessages.pushSuccess(succeeded<llm::ListThreadMessagesResponse>());
    threads.rateThreadMessage.pushSuccess(succeeded<llm::ThreadMutationResponse>());
    profiles.listConfiguredPermissionProfiles.pushSuccess(succeeded<llm::ListConfiguredPermissionProfilesResponse>());

    EXPECT_EQ(waitForTask(service.getProject("p1")).project().project_id(), "p1");
    // The spaces round the provider id are there on purpose: the request checked below carries
    // "ollama-1" without them.
    waitForTask(service.approvalReviewer().validateApprovalReviewer(" ollama-1 "));
    waitForTask(service.listMessages(std::string("page-2"), "t1"));
    waitForTask(service.rateMessage("m1", 1, "t1"));
    // The queued reply is successful but holds no profiles, so the result is an empty list and not
    // an error.
    EXPECT_TRUE(waitForTask(service.permissionProfiles().listConfiguredPermissionProfiles()).empty());

    // Read back from the fakes, these requests show that the calls arrived at this fixture's
    // server, and that the page token and the message id landed in their own fields.
    EXPECT_EQ(projects.validateApprovalReviewer.requests().at(0).provider_id(), "ollama-1");
    EXPECT_EQ(threads.listThreadMessages.requests().at(0).page_token(), "page-2");
    EXPECT_EQ(threads.rateThreadMessage.requests().at(0).message_id(), "m1");
}

TEST_F(LLMGrpcServiceFamiliesTest, TheCollaborationGatewayIsMadeOnceAndKept)
{
    // Compares addresses, not contents: a gateway built anew on the second call would differ from
    // the one whose pointer is kept here.
    ThreadCollaborationGateway* first = &service.threadCollaborationGateway();
    EXPECT_EQ(&service.threadCollaborationGateway(), first);
}

// Pointer equality is the whole check: a provider that built an equal gateway of its own would
// fail it. No family is called, so the test needs neither a server nor a channel.
TEST(LLMGatewayProvidersTest, EveryGatewayIsAFamilyOfTheProcesssOneObject)
{
    ProviderContainer container;
    LLMGrpcService& one = LLMGrpcService::instance();
    EXPECT_EQ(container.read(projectGatewayProvider), &one.projects());
    EXPECT_EQ(container.read(threadGatewayProvider), &one.threads());
    EXPECT_EQ(container.read(projectInboxGatewayProvider), &one.projectInbox());
    EXPECT_EQ(container.read(permissionProfileGatewayProvider), &one.permissionProfiles());
    EXPECT_EQ(container.read(approvalReviewerCompatibilityGatewayProvider), &one.approvalReviewer());
    EXPECT_EQ(container.read(threadCollaborationGatewayProvider), &one.threadCollaborationGateway());
    EXPECT_EQ(container.read(goalGatewayProvider), &one.goals());
    EXPECT_EQ(container.read(connectorGatewayProvider), &one.connectors());
    EXPECT_EQ(container.read(remoteControlGatewayProvider), &one.remoteControl());
}

} // namespace
} // namespace tolvane
