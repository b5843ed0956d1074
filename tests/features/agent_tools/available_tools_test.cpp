// The available tools holder against the fake node agent: what is asked and what a failure leaves
// on screen.

#include "features/agent_tools/available_tools_grpc_service.h"
#include "features/agent_tools/state/available_tools_notifier.h"

#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_tool_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

// Derives the id and description from the name: "read" becomes id "id-read" and description "does
// read". An empty list gives a successful reply without tools.
llm::ListAvailableToolsResponse toolsReply(std::initializer_list<const char*> names)
{
    llm::ListAvailableToolsResponse reply;
    reply.set_success(true);
    for (const char* name : names) {
        auto* tool = reply.add_tools();
        tool->set_tool_id(std::string("id-") + name);
        tool->set_name(name);
        tool->set_description(std::string("does ") + name);
    }
    return reply;
}

class AvailableToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channel connects once there
        // is a running server to reach.
        server.addService(&tools);
        server.start();
        channels.connectTo(server);
    }

    // Declared before the server, so it is still there while the server is being destroyed.
    test::FakeToolService tools;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(AvailableToolsTest, AFailedLoadKeepsTheToolsAndShowsThePublicMessageUntilTheNextSuccess)
{
    auto service = std::make_shared<AvailableToolsGrpcService>(channels);
    AvailableToolsNotifier notifier(service);
    EXPECT_EQ(notifier.state(), AvailableToolsState{});

    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(toolsReply({"search", "read"})));
    waitForTask(notifier.load());
    // The expected entries hold name and description in the order of the reply; the tool ids are
    // not carried over.
    const QList<ToolInfo> first = {{QStringLiteral("search"), QStringLiteral("does search")},
        {QStringLiteral("read"), QStringLiteral("does read")}};
    EXPECT_EQ(notifier.state(), (AvailableToolsState{false, first, std::nullopt}));
    ASSERT_TRUE(tools.ListAvailableToolsRequests.last());
    // The request asks for the full list: no visibility limit and category filter 0.
    EXPECT_FALSE(tools.ListAvailableToolsRequests.last()->visible_only());
    EXPECT_EQ(tools.ListAvailableToolsRequests.last()->category_filter(), 0);

    llm::ListAvailableToolsResponse refused;
    // The refusal comes inside a reply whose gRPC status is OK, so the service has to look at the
    // success flag and not just at the status.
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_FORBIDDEN);
    refused.mutable_error()->set_message("raw node agent text");
    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(refused));
    bool sawLoading = false;
    // The loading state exists only while load runs, so it is caught through the change signal.
    // sawLoading becomes true if the old tools are still listed at that moment.
    QObject::connect(&notifier, &NotifierBase::changed, &notifier, [&] {
        if (notifier.state().isLoading)
            sawLoading = notifier.state().tools == first;
    });
    waitForTask(notifier.load());
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_EQ(notifier.state().tools, first);
    ASSERT_TRUE(notifier.state().error);
    EXPECT_FALSE(notifier.state().error->contains(QStringLiteral("raw node agent text")));
    // The expected text is built from the same error through the shared mapping, so the test does
    // not depend on its wording. The server's own message must not appear in it.
    CommonPublicFailure expected = commonPublicFailureFromError(&refused.error());
    EXPECT_EQ(*notifier.state().error, publicErrorMessage(expected));

    // An empty success differs from a failure: it replaces the two tools with none and clears the
    // error, which brings back the initial state.
    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(toolsReply({})));
    waitForTask(notifier.load());
    EXPECT_EQ(notifier.state(), AvailableToolsState{});
}

TEST_F(AvailableToolsTest, WithoutAConnectionNothingIsSentAndTheToolsHolderShowsAFailure)
{
    // This channel is never connected. The service reports that by throwing, while the holder's
    // load completes normally and turns the exception into an error in its state.
    FakeAgentChannel none;
    auto service = std::make_shared<AvailableToolsGrpcService>(none);
    EXPECT_THROW(waitForTask(service->listAvailableTools()), StateError);
    AvailableToolsNotifier notifier(service);
    waitForTask(notifier.load());
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_TRUE(notifier.state().error);

    // The fixture's server is running and could have counted a request, so zero means nothing was
    // sent to it.
    EXPECT_EQ(tools.ListAvailableToolsRequests.size(), 0u);
}

} // namespace
} // namespace tolvane
