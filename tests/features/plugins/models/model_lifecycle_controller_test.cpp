// The model card's state: the status stream opened again a second after it ends (from the last
// sequence), an install followed to its end, a cancel, and the request ids.

#include "features/plugins/presentation/models/model_lifecycle_controller.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_plugins/fake_plugin_model_service.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::StreamScript;
using test::UnaryReply;
using test::pumpUntil;
namespace pc = brivanta::client::plugins::common;
namespace common = brivanta::client::common;

pc::ModelSnapshot model(const std::string& id, pc::ModelRuntimeStatus status)
{
    pc::ModelSnapshot snapshot;
    snapshot.mutable_definition()->set_model_id(id);
    snapshot.mutable_definition()->set_display_name(id + " model");
    snapshot.mutable_definition()->set_selectable(true);
    snapshot.mutable_runtime()->set_model_id(id);
    snapshot.mutable_runtime()->set_status(status);
    return snapshot;
}

pm::PluginModelStatusEvent event(std::int64_t sequence, const std::string& modelId, const std::string& operation = {})
{
    pm::PluginModelStatusEvent e;
    e.set_sequence(sequence);
    e.mutable_target()->set_model_id(modelId);
    e.set_operation_id(operation);
    return e;
}

class ModelLifecycleTest : public ::testing::Test {
protected:
    ModelLifecycleTest()
    {
        server.addService(&models);
        server.addService(&preparation);
        server.start();
        channels.channel = test::channelTo(server);
        pm::ListPluginModelsResponse listed;
        *listed.add_models() = model("whisper-small", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);
        models.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(listed));
        preparation.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(listed));
        models.SubscribePluginModelStatusScripts.setFallback(StreamScript<pm::PluginModelStatusEvent>().stayOpen());
    }
    ~ModelLifecycleTest() override
    {
        controller.reset();
        test::drainCalls(server, channels.channel);
    }

    std::unique_ptr<ModelLifecycleController> make()
    {
        return std::make_unique<ModelLifecycleController>(api, common::WORKER_TYPE_ASR, [this] { return signedIn; },
            [this](const QString& text) { errors << text; });
    }

    test::FakePluginModelManagementService models;
    test::FakePluginPreparationService preparation;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    std::shared_ptr<const GrpcPluginModelManagementApi> api =
        std::make_shared<GrpcPluginModelManagementApi>(channels, [this] { return std::optional<bool>(signedIn); });
    bool signedIn = true;
    QStringList errors;
    ScopedFakeClock clock;
    std::unique_ptr<ModelLifecycleController> controller;
};

TEST_F(ModelLifecycleTest, TheStatusStreamReopensOneSecondAfterItEndsFromTheLastSequence)
{
    auto withSnapshot = event(4, "");
    *withSnapshot.add_snapshot() = model("whisper-small", pc::MODEL_RUNTIME_STATUS_INSTALLED);
    models.SubscribePluginModelStatusScripts.push(StreamScript<pm::PluginModelStatusEvent>().message(withSnapshot));
    controller = make();
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return clock.pendingTimerCount() == 1; })) << "the ended stream arms one reconnect";
    EXPECT_EQ(controller->lastSequence(), 4);
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading(); }));
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);
    clock.advance(ModelLifecycleController::kReconnectDelayMs - 1);
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);
    clock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return models.SubscribePluginModelStatusRequests.size() == 2; }));
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.last()->after_sequence(), 4);
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.last()->worker_type(), common::WORKER_TYPE_ASR);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ModelLifecycleTest, SignedOutNoStreamIsOpened)
{
    signedIn = false;
    controller = make();
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading() && !controller->models().empty(); }));
    EXPECT_FALSE(controller->hasStatusStream());
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 0u);
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 0u) << "signed out, the list comes from the preparation service";
    EXPECT_EQ(preparation.ListPluginModelsRequests.size(), 1u);
}

TEST_F(ModelLifecycleTest, InstallFollowsItsStreamAndCancelAsksTheNodeAgent)
{
    controller = make();
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading() && controller->models().size() == 1; }));

    auto gate = std::make_shared<test::ReplyGate>();
    auto downloading = event(10, "whisper-small", "op-7");
    downloading.mutable_runtime()->set_model_id("whisper-small");
    downloading.mutable_runtime()->set_status(pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
    auto cancelled = event(11, "whisper-small", "op-7");
    cancelled.set_terminal(true);
    cancelled.set_cancelled(true);
    models.InstallPluginModelScripts.push(
        StreamScript<pm::PluginModelStatusEvent>().message(downloading).waitFor(gate).message(cancelled).stayOpen());
    pm::PluginModelOperationResponse accepted;
    accepted.set_success(true);
    models.CancelPluginModelOperationReplies.push(UnaryReply<pm::PluginModelOperationResponse>::success(accepted));

    auto installing = controller->install(controller->models().front());
    ASSERT_TRUE(pumpUntil([&] { return controller->hasOperation("whisper-small"); }));
    EXPECT_EQ(controller->models().front().runtime().status(), pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
    const auto request = models.InstallPluginModelRequests.last();
    EXPECT_EQ(request->target().worker_type(), common::WORKER_TYPE_ASR);
    EXPECT_TRUE(QString::fromStdString(request->request_id()).startsWith("40-install-whisper-small-"));
    EXPECT_TRUE(QString::fromStdString(request->request_id()).endsWith("-1"));
    EXPECT_FALSE(request->force());

    testing::waitForTask(controller->cancel(controller->models().front()));
    const auto cancel = models.CancelPluginModelOperationRequests.last();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->operation_id(), "op-7");
    EXPECT_TRUE(QString::fromStdString(cancel->request_id()).startsWith("40-cancel-whisper-small-"));
    gate->open();
    testing::waitForTask(std::move(installing));
    EXPECT_EQ(errors, QStringList({"安装已取消"}));
    EXPECT_FALSE(controller->isInstalling("whisper-small"));
    EXPECT_FALSE(controller->hasOperation("whisper-small"));
}

TEST_F(ModelLifecycleTest, FailureTexts)
{
    common::Error success;
    success.set_code(common::ERROR_CODE_SUCCESS);
    EXPECT_FALSE(modelStreamFailure(&success, "x"));
    EXPECT_FALSE(modelStreamFailure(nullptr, "x"));
    EXPECT_EQ(modelUnaryFailure(nullptr, "模型操作失败", false), "模型操作失败");
    EXPECT_FALSE(modelUnaryFailure(nullptr, "模型操作失败", true));
    common::Error failed;
    failed.set_code(common::ERROR_CODE_INTERNAL_ERROR);
    failed.set_message("/secret/path");
    const auto text = modelStreamFailure(&failed, "x");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->contains("secret"));
}

} // namespace
} // namespace tolvane
