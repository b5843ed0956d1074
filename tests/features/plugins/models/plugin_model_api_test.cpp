// The model API lists and installs through the preparation service in preparation mode and, in
// the model card's mode, only while nobody is signed in; the other calls always go to the
// model-management service.

#include "features/preparation/data/grpc_plugin_model_management_api.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_plugins/fake_plugin_model_service.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;

// Sets the api in front of both fake services at once, so that a test can tell from the request
// counts which of them a call went to. No sign-in state is kept here, as each test builds its own
// api with the callback it needs.
class PluginModelApiTest : public ::testing::Test {
protected:
    PluginModelApiTest()
    {
        server.addService(&preparation);
        server.addService(&models);
        server.start();
        channels.channel = test::channelTo(server);
        // Empty lists are enough, since the routing is judged by who was asked and not by what was
        // answered.
        preparation.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success({}));
        models.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success({}));
    }
    ~PluginModelApiTest() override { test::drainCalls(server, channels.channel); }

    void list(const GrpcPluginModelManagementApi& api)
    {
        pm::ListPluginModelsRequest request;
        request.set_worker_type(brivanta::client::common::WORKER_TYPE_ASR);
        // Waits for the reply, so the counts are final when list() returns and can be compared
        // without pumping.
        testing::waitForTask(api.listPluginModels(request).future);
    }

    test::FakePluginPreparationService preparation;
    test::FakePluginModelManagementService models;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
};

TEST_F(PluginModelApiTest, ListRoutesBySignInAtEachCall)
{
    // Built without a sign-in callback, which is what puts the api in preparation mode.
    list(GrpcPluginModelManagementApi(channels));
    EXPECT_EQ(preparation.ListPluginModelsRequests.size(), 1u) << "preparation mode always prepares";

    std::optional<bool> signedIn = false;
    // The callback captures the variable by reference and the same api object serves all the calls
    // below. Each change of signedIn must therefore be seen at the next call; a value remembered
    // at construction would send them all to the preparation service.
    const GrpcPluginModelManagementApi card(channels, [&signedIn] { return signedIn; });
    list(card);
    EXPECT_EQ(preparation.ListPluginModelsRequests.size(), 2u);
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 0u);
    signedIn = true;
    list(card);
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 1u);
    signedIn.reset();
    list(card);
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 2u) << "an open sign-in state counts as signed in";
    EXPECT_EQ(models.ListPluginModelsRequests.last()->worker_type(), brivanta::client::common::WORKER_TYPE_ASR);
}

TEST_F(PluginModelApiTest, OperationsGoToTheManagementServiceAndFailuresAreMapped)
{
    // Signed out on purpose: in this state a list would go to the preparation service, so it shows
    // that the operations do not follow that rule.
    const GrpcPluginModelManagementApi card(channels, [] { return std::optional<bool>(false); });
    pm::PluginModelOperationResponse done;
    done.set_success(true);
    models.EnablePluginModelReplies.push(UnaryReply<pm::PluginModelOperationResponse>::success(done));
    pm::PluginModelOperationRequest request;
    request.mutable_target()->set_model_id("whisper-small");
    request.set_request_id("40-enable-whisper-small-1-1");
    EXPECT_TRUE(testing::waitForTask(card.enablePluginModel(request)).success());
    EXPECT_EQ(models.EnablePluginModelRequests.last()->target().model_id(), "whisper-small");

    models.CancelPluginModelOperationReplies.push(UnaryReply<pm::PluginModelOperationResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    // The gRPC status must surface as the api's own exception type when the task is awaited, not
    // as an ordinary reply.
    EXPECT_THROW(testing::waitForTask(card.cancelPluginModelOperation({})), GrpcPublicFailure);
    // Counted at the server by the full method path: the failed call did reach the management
    // service and was sent once, without a retry.
    EXPECT_EQ(server.callsTo("/brivanta.client.plugins.management.PluginModelManagementService/CancelPluginModelOperation")
                  .size(),
        1u);
}

TEST_F(PluginModelApiTest, TheStatusStreamComesFromTheManagementService)
{
    pm::PluginModelStatusEvent event;
    event.set_sequence(7);
    // The script ends after its one message, and that end is what calls onFinished and stops the
    // pumping below.
    models.SubscribePluginModelStatusScripts.push(test::StreamScript<pm::PluginModelStatusEvent>().message(event));
    const GrpcPluginModelManagementApi card(channels, [] { return std::optional<bool>(true); });
    std::vector<std::int64_t> sequences;
    bool ended = false;
    StreamHandlers<pm::PluginModelStatusEvent> handlers;
    // The handlers write to local variables by reference, so those are declared before the stream
    // and outlive it.
    handlers.onMessage = [&](const pm::PluginModelStatusEvent& e) { sequences.push_back(e.sequence()); };
    handlers.onFinished = [&](const CallStatus&) { ended = true; };
    pm::SubscribePluginModelStatusRequest request;
    request.set_after_sequence(6);
    // The handle is kept until the test ends, so the call is not let go while its events are still
    // awaited.
    auto stream = card.subscribePluginModelStatus(request, std::move(handlers));
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    EXPECT_EQ(sequences, std::vector<std::int64_t>{7});
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.last()->after_sequence(), 6);
}

} // namespace
} // namespace tolvane
