// The plug-in settings frame: the tabs of every page by the two flags and a view of its own
// behind each, the header's chip and badge, the channel values (one object re-emitted rebuilds
// no client), the refusal of a call whose routing scope went stale, and the operation notices
// shown once.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/frame/connection_chip.h"
#include "features/plugin_settings/plugin_settings_pages.h"
#include "features/plugins/presentation/plugin_status_badge.h"

#include "core/services/plugin_scope_check.h"
#include "testing/fake_node_agent/reply_gate.h"

#include <QLabel>
#include <QTabBar>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;
namespace tr = brivanta::client::plugins::translation;
using test::UnaryReply;

class PluginSettingsFrameTest : public test::PluginSettingsFixture {
protected:
    std::unique_ptr<PluginSettingsFrame> open(common::WorkerType type, bool debug, bool instance)
    {
        InstalledPlugin plugin;
        plugin.info.pluginId = QStringLiteral("plugin-%1").arg(static_cast<int>(type));
        plugin.info.name = QStringLiteral("Sample");
        plugin.info.workerType = type;
        plugin.status = PluginRunStatus::connected;
        return std::unique_ptr<PluginSettingsFrame>(makeKindSettingsPage(*container, plugin, {debug, instance}));
    }
};

TEST_F(PluginSettingsFrameTest, TabsFollowTheFlagsOnEveryPage)
{
    struct Case {
        common::WorkerType type;
        bool debug;
        bool instance;
        QStringList labels;
        int opensOn;
    };
    const QStringList all{"Debug", "Config", "Instance", "Model"};
    const std::vector<Case> cases{
        {common::WORKER_TYPE_TTS, false, false, {"Config", "Model"}, 0},
        {common::WORKER_TYPE_TTS, true, false, {"Debug", "Config", "Model"}, 0},
        {common::WORKER_TYPE_TTS, true, true, all, 0},
        {common::WORKER_TYPE_ASR, false, true, {"Config", "Instance", "Model"}, 0},
        {common::WORKER_TYPE_ASR, true, true, all, 0},
        {common::WORKER_TYPE_TRANSLATION, true, true, all, 0},
        {common::WORKER_TYPE_IMAGE_EMBEDDING, true, true, all, 0},
        {common::WORKER_TYPE_TEXT_EMBEDDING, true, true, all, 0},
        {common::WORKER_TYPE_DIARIZATION, false, false, {"Model"}, 0},
        {common::WORKER_TYPE_DIARIZATION, true, true, {"Debug", "Model"}, 0},
        // Translated labels: the tables of the test process are empty, so the keys show.
        {common::WORKER_TYPE_IMAGE_OCR, false, false, {"common.config", "common.model"}, 0},
        {common::WORKER_TYPE_IMAGE_OCR, true, false, {"common.config", "common.model", "common.debug"}, 0},
        {common::WORKER_TYPE_IMAGE_OCR, true, true,
            {"common.config", "common.instance", "common.model", "common.debug"}, 0},
        {common::WORKER_TYPE_RERANK, true, true, {"common.debug", "common.config", "common.instance", "common.model"}, 0},
        // The analysis page opens on Model and puts Config last.
        {common::WORKER_TYPE_ANALYSIS, false, false, {"Model", "Config"}, 0},
        {common::WORKER_TYPE_ANALYSIS, true, true, {"Model", "Instance", "Debug", "Config"}, 0},
    };
    for (const Case& c : cases) {
        auto page = open(c.type, c.debug, c.instance);
        ASSERT_TRUE(page) << c.type;
        QStringList labels;
        for (int i = 0; i < page->tabBar()->count(); ++i) {
            labels << page->tabBar()->tabText(i);
        }
        EXPECT_EQ(labels, c.labels) << c.type << " debug " << c.debug << " instance " << c.instance;
        EXPECT_EQ(page->tabBar()->currentIndex(), c.opensOn) << c.type;
    }
    EXPECT_FALSE(open(common::WORKER_TYPE_UNSPECIFIED, true, true));
}

// Every tab a page offers opens a view of its own, and no placeholder sits anywhere inside it.
// The analysis page's tabs come from its own module, which registers them; its page test covers them.
TEST_F(PluginSettingsFrameTest, EveryOfferedTabHasItsOwnView)
{
    for (common::WorkerType type : {common::WORKER_TYPE_ASR, common::WORKER_TYPE_TTS, common::WORKER_TYPE_DIARIZATION,
             common::WORKER_TYPE_TRANSLATION, common::WORKER_TYPE_IMAGE_OCR, common::WORKER_TYPE_IMAGE_EMBEDDING,
             common::WORKER_TYPE_TEXT_EMBEDDING, common::WORKER_TYPE_RERANK}) {
        auto page = open(type, true, true);
        ASSERT_TRUE(page) << type;
        // Visited one by one: a page may build a tab only when it is shown.
        for (int i = 0; i < page->tabBar()->count(); ++i) {
            page->tabBar()->setCurrentIndex(i);
            QWidget* view = page->tabView(i);
            ASSERT_TRUE(view) << type << " tab " << i;
            EXPECT_NE(view->objectName(), QStringLiteral("plugin_tab_placeholder"))
                << type << " " << page->tabBar()->tabText(i).toStdString();
            for (QWidget* placeholder : page->findChildren<QWidget*>(QStringLiteral("plugin_tab_placeholder"))) {
                QStringList texts;
                for (const QLabel* label : placeholder->findChildren<QLabel*>())
                    texts << label->text();
                ADD_FAILURE() << type << " shows a placeholder: " << texts.join(QStringLiteral(" | ")).toStdString();
            }
        }
    }
}

TEST_F(PluginSettingsFrameTest, HeaderChipAndBadgePerWorker)
{
    const std::vector<std::pair<common::WorkerType, QString>> tooltips{
        {common::WORKER_TYPE_ASR, "直连模式：直接与 ASR 插件通信"},
        {common::WORKER_TYPE_TTS, "直连模式：直接与 TTS 插件通信"},
        {common::WORKER_TYPE_DIARIZATION, "直连模式：直接与 Diarization 插件通信"},
        {common::WORKER_TYPE_TRANSLATION, "直连模式：直接与 Translation 插件通信"},
        {common::WORKER_TYPE_IMAGE_EMBEDDING, "直连模式：直接与 Image Embedding 插件通信"},
        {common::WORKER_TYPE_TEXT_EMBEDDING, "直连模式：直接与 Text Embedding 插件通信"},
        {common::WORKER_TYPE_RERANK, "plugin_manager.rerank.direct_connection_tooltip"},
    };
    for (const auto& [type, tooltip] : tooltips) {
        auto page = open(type, false, false);
        EXPECT_EQ(page->chip()->toolTip(), tooltip) << type;
        EXPECT_EQ(page->chip()->label(),
            type == common::WORKER_TYPE_RERANK ? QString("plugin_manager.direct_connection") : QString("Direct connection"));
        // Not connected: the runtime status is none, so the badge shows the installed record.
        ASSERT_TRUE(test::pumpUntil([&] { return page->badge() != nullptr; })) << type;
        EXPECT_EQ(page->badge()->status(), PluginRunStatus::connected);
    }
    // The image OCR chip follows its channel; its worker is not running here.
    auto ocr = open(common::WORKER_TYPE_IMAGE_OCR, false, false);
    EXPECT_EQ(ocr->chip()->label(), "plugin_manager.disconnected");
    EXPECT_EQ(ocr->chip()->toolTip(), "plugin_manager.image.disconnected_tooltip");
}

// The header badge says the local service is unreachable while it is, rather than the status last
// heard, and shows that status again once the service is back.
TEST_F(PluginSettingsFrameTest, TheBadgeSaysWhenTheServiceIsUnreachable)
{
    auto page = open(common::WORKER_TYPE_ASR, false, false);
    ASSERT_TRUE(test::pumpUntil([&] { return page->badge() != nullptr; }));
    reportConnection(NodeAgentConnectionStatus::connected);
    EXPECT_EQ(page->badge()->text(), "已连接");
    reportConnection(NodeAgentConnectionStatus::connecting);
    EXPECT_EQ(page->badge()->text(), "服务不可达");
    EXPECT_EQ(page->badge()->status(), PluginRunStatus::connected) << "the status last heard is kept for when it is back";
    reportConnection(NodeAgentConnectionStatus::connected);
    EXPECT_EQ(page->badge()->text(), "已连接");
}

TEST_F(PluginSettingsFrameTest, ClientsAreRebuiltOnlyForANewChannelObject)
{
    const auto first = container->read(translationClientProvider);
    ASSERT_TRUE(first);
    const auto tts = container->read(ttsClientProvider);
    EXPECT_TRUE(container->read(ttsHardwareMonitoringClientProvider));
    // The channel of worker types 80 (not running) gives no client.
    EXPECT_EQ(container->read(imageChannelProvider).state(), nullptr);

    PluginChannelStream* stream = manager.channelStream(common::WORKER_TYPE_TRANSLATION);
    emit stream->channelChanged(agent.channels.channel);
    EXPECT_EQ(container->read(translationClientProvider), first);

    emit stream->channelChanged(nullptr);
    EXPECT_EQ(container->read(translationClientProvider), nullptr);
    emit stream->channelChanged(agent.channels.channel);
    const auto again = container->read(translationClientProvider);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    // Another kind's client is untouched.
    EXPECT_EQ(container->read(ttsClientProvider), tts);
}

TEST_F(PluginSettingsFrameTest, CallsCarryTheHeadersAndAStaleScopeIsRefused)
{
    tr::GetTranslationModelsResponse models;
    models.add_models()->mutable_definition()->set_model_id("nllb");
    auto gate = std::make_shared<test::ReplyGate>();
    agent.workers.translation.GetModelsReplies.push(UnaryReply<tr::GetTranslationModelsResponse>::success(models, gate));
    agent.workers.translation.GetModelsReplies.push(UnaryReply<tr::GetTranslationModelsResponse>::success(models));

    auto client = container->read(translationClientProvider);
    QObject owner;
    auto pending = client->getModels({}, &owner);
    ASSERT_TRUE(test::pumpUntil([&] { return agent.workers.translation.GetModelsRequests.size() == 1; }));
    const auto calls = agent.server.callsTo("/brivanta.client.plugins.translation.TranslationService/GetModels");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].metadata.find("x-brivanta-local-plugin-worker-type")->second, "44");
    EXPECT_EQ(calls[0].metadata.count("x-brivanta-routing-scope-bin"), 1u);
    EXPECT_FALSE(calls[0].deadline);

    changeScope("space-b");
    gate->open();
    const auto stale = testing::waitForTask(std::move(pending));
    EXPECT_EQ(stale.status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(stale.status.error_message(), "插件请求范围已改变");

    auto fresh = container->read(translationClientProvider);
    ASSERT_NE(fresh, client);
    const auto answered = testing::waitForTask(fresh->getModels({}, &owner));
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(answered.response.models(0).definition().model_id(), "nllb");
}

TEST_F(PluginSettingsFrameTest, OperationNoticesAreShownOnceAndCleared)
{
    auto page = open(common::WORKER_TYPE_TTS, true, false);
    std::vector<std::pair<AppFeedbackSeverity, QString>> notices;
    Subscription feedback = container->listen(appFeedbackProvider, nullptr, [&] {
        if (const auto& event = container->read(appFeedbackProvider).state()) {
            notices.emplace_back(event->severity, event->message);
        }
    });
    auto& operations = container->read(ttsOperationProvider);
    operations.setError(QStringLiteral("没有选择模型"));
    operations.setMessage(QStringLiteral("完成"));
    operations.setMessage(QStringLiteral("完成"));
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].first, AppFeedbackSeverity::error);
    EXPECT_TRUE(notices[0].second.startsWith("没有选择模型"));
    EXPECT_EQ(notices[1], std::make_pair(AppFeedbackSeverity::success, QString("完成")));
    EXPECT_EQ(notices[2], notices[1]);
    EXPECT_EQ(operations.state(), PluginKindOperationState{});

    // Without a page nothing is shown and the last change stays pending.
    page.reset();
    operations.setMessage(QStringLiteral("一"));
    operations.setError(QStringLiteral("二"));
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_FALSE(operations.state().message);
    EXPECT_EQ(operations.state().error, QString("二"));
    // Kinds that report in their own views have no notices.
    auto asr = open(common::WORKER_TYPE_ASR, false, false);
    container->read(asrOperationProvider).setError(QStringLiteral("未显示"));
    for (const auto& notice : notices) {
        EXPECT_FALSE(notice.second.startsWith("未显示"));
    }
}

} // namespace
} // namespace tolvane
