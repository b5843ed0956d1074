// The OCR worker's engine and queue configuration against the scripted worker: loaded once and
// taken over by the cards, refusals with and without a message, the missing worker, the bounds
// of the engine card's number fields and the blocks the queue card sends.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/image/engine_config_card.h"
#include "features/plugin_settings/image/queue_config_card.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace tolvane {
namespace {

namespace cfg = brivanta::client::plugins::image_ocr::config;
using test::UnaryReply;

// Both notifiers are read from the fixture's container, the same one the cards are given, so a
// test can drive a notifier directly or through its card against the same scripted replies.
class OcrConfigTest : public test::ImagePluginFixture {
protected:
    EngineConfigNotifier& engine() { return container->read(engineConfigProvider); }
    QueueConfigNotifier& queue() { return container->read(queueConfigProvider); }
};

TEST_F(OcrConfigTest, LoadsUpdatesAndReportsRefusals)
{
    cfg::GetEngineConfigResponse loaded;
    // Only the fallback block is filled in. The features check further down shows that a block the
    // worker left out stays absent in the state and is not replaced by an empty one.
    loaded.mutable_config()->mutable_fallback()->set_retry_count(7);
    agent.vision.engineConfig.GetConfigReplies.push(UnaryReply<cfg::GetEngineConfigResponse>::success(loaded));
    testing::waitForTask(engine().loadConfig(*container));
    ASSERT_TRUE(engine().state().config);
    EXPECT_EQ(engine().state().config->fallback().retry_count(), 7);
    EXPECT_FALSE(engine().state().config->has_features());

    // A refusal without words still says something.
    cfg::UpdateEngineConfigResponse refused;
    // The call itself succeeds; the refusal is in the body, where success keeps its protobuf
    // default of false and the message is empty. That is why the notifier has to supply its own
    // words.
    agent.vision.engineConfig.UpdateConfigReplies.push(UnaryReply<cfg::UpdateEngineConfigResponse>::success(refused));
    EXPECT_FALSE(testing::waitForTask(engine().updateConfig(*container, cfg::EngineConfigData())));
    EXPECT_EQ(engine().state().error, QStringLiteral("更新失败"));
    // A refused update must not touch the loaded config: the empty data just sent would have
    // turned the 7 into 0.
    EXPECT_EQ(engine().state().config->fallback().retry_count(), 7);

    // With a message present, the worker's own text replaces the built-in wording.
    refused.set_message("queue busy");
    agent.vision.engineConfig.UpdateConfigReplies.push(UnaryReply<cfg::UpdateEngineConfigResponse>::success(refused));
    EXPECT_FALSE(testing::waitForTask(engine().updateConfig(*container, cfg::EngineConfigData())));
    EXPECT_EQ(engine().state().error, QStringLiteral("queue busy"));

    cfg::UpdateEngineConfigResponse accepted;
    accepted.set_success(true);
    agent.vision.engineConfig.UpdateConfigReplies.push(UnaryReply<cfg::UpdateEngineConfigResponse>::success(accepted));
    cfg::EngineConfigData sent;
    sent.mutable_strategy()->set_default_strategy(cfg::ENGINE_STRATEGY_PADDLE_ONLY);
    // The accepting reply carries no config, so the strategy checked below can only come from the
    // data that was sent. Success also clears the error left by the refusal.
    EXPECT_TRUE(testing::waitForTask(engine().updateConfig(*container, sent)));
    EXPECT_FALSE(engine().state().error);
    EXPECT_EQ(engine().state().config->strategy().default_strategy(), cfg::ENGINE_STRATEGY_PADDLE_ONLY);

    // A reset reloads what the worker now holds.
    cfg::ResetEngineConfigResponse reset;
    reset.set_success(true);
    agent.vision.engineConfig.ResetConfigReplies.push(UnaryReply<cfg::ResetEngineConfigResponse>::success(reset));
    agent.vision.engineConfig.GetConfigReplies.push(UnaryReply<cfg::GetEngineConfigResponse>::success({}));
    EXPECT_TRUE(testing::waitForTask(engine().resetConfig(*container)));
    // One request from the first load and one from the reset; the three updates in between reload
    // nothing.
    EXPECT_EQ(agent.vision.engineConfig.GetConfigRequests.size(), 2u);
}

TEST_F(OcrConfigTest, WithoutTheWorkerEveryStepSaysTheServiceIsDisconnected)
{
    agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
        UnaryReply<test::pm::ListInstalledPluginsResponse>::success({}));
    PluginChannelManager stopped{agent.plugins, agent.channels};
    testing::waitForTask(stopped.initialize());
    ProviderContainer offline{{pluginChannelManagerProvider.overrideWithValue(&stopped),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; })}};
    auto& notifier = offline.read(queueConfigProvider);
    // Loading reports its failure through the state alone, while update and reset also return
    // false.
    testing::waitForTask(notifier.loadConfig(offline));
    EXPECT_EQ(notifier.state().error, QStringLiteral("Image service disconnected"));
    EXPECT_FALSE(testing::waitForTask(notifier.updateConfig(offline, cfg::QueueConfigData())));
    EXPECT_FALSE(testing::waitForTask(notifier.resetConfig(offline)));
    // The zero shows that the load gave up before calling the worker, not that a call was made and
    // failed.
    EXPECT_EQ(agent.vision.queueConfig.GetConfigRequests.size(), 0u);
}

TEST_F(OcrConfigTest, EngineNumberFieldsKeepTheirBounds)
{
    // Both ends of the range are allowed: "10" in 0 to 10 gives 10, "5" and "300" in 5 to 300 give
    // themselves. A number outside is refused, not clamped, so "11" gives no value, and neither do
    // empty or non-numeric texts.
    const std::vector<std::tuple<const char*, int, int, std::optional<int>>> cases{{"11", 0, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt}, {"", 0, 10, std::nullopt}, {"abc", 0, 10, std::nullopt}, {"10", 0, 10, 10},
        {"4", 5, 300, std::nullopt}, {"5", 5, 300, 5}, {"300", 5, 300, 300}};
    for (const auto& [text, min, max, expected] : cases) {
        EXPECT_EQ(boundedInteger(QString::fromUtf8(text), min, max), expected) << text;
    }
}

TEST_F(OcrConfigTest, CardsTakeTheLoadedBlocksOnceAndSaveWholeBlocks)
{
    // The capacity block is the only one set, so anything the card shows or sends for memory and
    // timeout has to come from its own start values.
    cfg::GetQueueConfigResponse loaded;
    loaded.mutable_config()->mutable_capacity()->set_max_queue_size(105);
    loaded.mutable_config()->mutable_capacity()->set_max_concurrency(32);
    agent.vision.queueConfig.GetConfigReplies.push(UnaryReply<cfg::GetQueueConfigResponse>::success(loaded));
    cfg::UpdateQueueConfigResponse accepted;
    accepted.set_success(true);
    agent.vision.queueConfig.UpdateConfigReplies.push(UnaryReply<cfg::UpdateQueueConfigResponse>::success(accepted));
    agent.vision.engineConfig.GetConfigReplies.setFallback(UnaryReply<cfg::GetEngineConfigResponse>::success({}));

    QueueConfigCard card(*container);
    // Nothing here calls loadConfig; the card asks for the config itself and the answer arrives
    // through the event loop. Waiting for 105 marks the moment the loaded block was taken over.
    ASSERT_TRUE(test::pumpUntil([&] { return card.values().maxQueueSize == 105; }));
    // The memory block was absent: its controls keep their start values.
    EXPECT_EQ(card.values().memoryLimitMb, 1024);
    EXPECT_EQ(card.values().maxConcurrency, 32);
    card.findChild<QPushButton*>(QStringLiteral("ocr_queue_save"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return agent.vision.queueConfig.UpdateConfigRequests.size() == 1; }));
    // The save sends every block, also those the load did not contain: the memory limit switch and
    // the 300 s timeout are the card's start values. The priority strategy was not set in the
    // loaded capacity and goes back unspecified.
    const cfg::QueueConfigData sent = agent.vision.queueConfig.UpdateConfigRequests.last()->config();
    EXPECT_EQ(sent.capacity().max_queue_size(), 105);
    EXPECT_EQ(sent.capacity().max_concurrency(), 32);
    EXPECT_EQ(sent.capacity().priority_strategy(), cfg::QUEUE_PRIORITY_STRATEGY_UNSPECIFIED);
    EXPECT_TRUE(sent.memory().enable_memory_limit());
    EXPECT_EQ(sent.timeout().task_timeout_seconds(), 300);

    // Slider positions are whole steps of the range.
    EXPECT_EQ(sliderValue(0, 10, 1000, 99), 10);
    EXPECT_EQ(sliderValue(99, 10, 1000, 99), 1000);
    EXPECT_EQ(sliderValue(3, 256, 4096, 15), 1024);

    EngineConfigCard engineCard(*container);
    auto* retry = engineCard.findChild<QLineEdit*>();
    ASSERT_TRUE(retry);
    // The scripted engine config is empty, so the 3 is the card's start value and not something
    // the worker sent.
    EXPECT_EQ(engineCard.values().retryCount, 3);
}

} // namespace
} // namespace tolvane
