#include "plugin_fixture.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"

namespace tolvane {
namespace {

using test::UnaryReply;
using namespace brivanta::client::common;

class PluginService : public PluginFixture {};

TEST_F(PluginService, InstallPlanGoesToPreparationWithoutUserAndToMarketWithOne)
{
    agent.services.pluginPreparation.GetPluginInstallPlanReplies.push(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success({}));
    agent.services.pluginMarket.GetPluginInstallPlanReplies.push(UnaryReply<pm::GetPluginInstallPlanResponse>::success({}));

    testing::waitForTask(service.getPluginInstallPlan(QStringLiteral("tts"), pm::PLUGIN_DEVICE_PREFERENCE_AUTO, WORKER_TYPE_TTS));
    const auto prepared = agent.services.pluginPreparation.GetPluginInstallPlanRequests.last();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->plugin_id(), "tts");
    EXPECT_TRUE(prepared->user_id().empty());
    EXPECT_TRUE(prepared->version().empty());

    testing::waitForTask(service.getPluginInstallPlan(QStringLiteral("tts"), pm::PLUGIN_DEVICE_PREFERENCE_AUTO,
        WORKER_TYPE_TTS, QStringLiteral("u1"), QStringLiteral("2.0")));
    const auto market = agent.services.pluginMarket.GetPluginInstallPlanRequests.last();
    ASSERT_TRUE(market);
    EXPECT_EQ(market->user_id(), "u1");
    EXPECT_EQ(market->version(), "2.0");
    const auto calls = agent.server.callsTo("/brivanta.client.plugins.management.PluginManagementMarketService/GetPluginInstallPlan");
    ASSERT_EQ(calls.size(), 1u);
}

TEST_F(PluginService, StopSendsTheStopTimeoutUnderALongerDeadline)
{
    agent.services.pluginControl.StopPluginReplies.push(UnaryReply<pm::StopPluginResponse>::success({}));
    testing::waitForTask(service.stopPlugin(WORKER_TYPE_ASR, {}));
    const auto request = agent.services.pluginControl.StopPluginRequests.last();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->worker_type(), WORKER_TYPE_ASR);
    EXPECT_EQ(request->timeout_seconds(), 30u);
    EXPECT_FALSE(request->force());
    EXPECT_TRUE(request->plugin_id().empty());
    const auto call = agent.server.callsTo("/brivanta.client.plugins.management.PluginManagementControlService/StopPlugin");
    ASSERT_EQ(call.size(), 1u);
    ASSERT_TRUE(call[0].deadline.has_value());
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*call[0].deadline - std::chrono::system_clock::now());
    EXPECT_GE(left.count(), 33);
    EXPECT_LE(left.count(), 35);
}

TEST_F(PluginService, FailuresAreMappedAndAMissingChannelIsNot)
{
    agent.services.pluginControl.StartPluginReplies.push(
        UnaryReply<pm::StartPluginResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    try {
        testing::waitForTask(service.startPlugin(WORKER_TYPE_TTS, QStringLiteral("tts")));
        ADD_FAILURE() << "no failure";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.code, ERROR_CODE_CONNECTION_FAILED);
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::connection);
        EXPECT_TRUE(failure.retryable);
    }

    agent.channels.channel.reset();
    try {
        testing::waitForTask(service.listInstalledPlugins(true));
        ADD_FAILURE() << "no failure";
    } catch (const ChannelNotInitializedError& error) {
        EXPECT_STREQ(error.what(), "NodeAgentConnector 未初始化，请先调用 initialize()");
    }
    EXPECT_THROW(service.watchPluginStatus({}, {}), ChannelNotInitializedError);
}

TEST_F(PluginService, InstallLeavesOutEmptyVersionAndAbsentAcceptance)
{
    std::optional<grpc::Status> ended;
    StreamHandlers<pm::InstallPluginProgress> handlers;
    handlers.onFinished = [&](const CallStatus& end) { ended = end.status; };
    auto install = service.installPlugin(QStringLiteral("tts"), true, pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED, true, {},
        WORKER_TYPE_TTS, std::move(handlers));
    ASSERT_TRUE(test::pumpUntil([&] { return ended.has_value(); }));
    const auto request = agent.services.pluginPreparation.InstallPluginRequests.last();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->version().empty());
    EXPECT_FALSE(request->has_gpu_acceptance());
    EXPECT_TRUE(request->auto_start());
}

} // namespace
} // namespace tolvane
