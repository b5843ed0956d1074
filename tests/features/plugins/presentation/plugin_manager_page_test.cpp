// The manager page against the fake node agent: card order and live status, start from a card,
// install from the market through the plan dialog with GPU consent, uninstall with its ticks.

#include "tests/features/plugins/state/plugin_state_fixture.h"

#include "features/plugins/presentation/installed_plugin_card.h"
#include "features/plugins/presentation/installed_plugin_controls.h"
#include "features/plugins/presentation/installed_plugin_order.h"
#include "features/plugins/presentation/installed_plugins_tab.h"
#include "features/plugins/presentation/models/model_lifecycle_card.h"
#include "features/plugins/presentation/models/model_tab.h"
#include "features/plugins/state/plugin_model_providers.h"
#include "features/plugins/presentation/market_plugins_tab.h"
#include "features/plugins/presentation/plugin_install_dialog.h"
#include "features/plugins/presentation/plugin_manager_page.h"
#include "features/plugins/presentation/plugin_operation_overlay.h"
#include "features/plugins/presentation/plugin_status_badge.h"
#include "features/plugins/presentation/plugin_texts.h"
#include "features/plugins/presentation/plugin_uninstall_dialog.h"
#include "features/plugins/presentation/market/market_plugin_details_dialog.h"
#include "features/plugins/presentation/runtime/plugin_runtime_repair.h"
#include "features/plugins/presentation/runtime/plugin_runtime_selector.h"
#include "features/plugins/presentation/settings/plugin_settings_page.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/router/app_router_provider.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"

#include "core/theme/app_theme.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::ThemedPlacement;

// Fills in just the two fields the ordering test looks at, the name and the run status; the rest
// of the plug-in keeps its defaults.
InstalledPlugin named(const QString& name, PluginRunStatus status)
{
    InstalledPlugin plugin;
    plugin.info.name = name;
    plugin.status = status;
    return plugin;
}

// Two pure functions checked without a page or an agent: the order of the cards, and the text on
// the overlay for a given operation state.
TEST(PluginViews, CardOrderAndOverlayLabel)
{
    // The status ranks first: connected, starting, error, stopped. The name decides within one
    // status, and case counts: "B" stands before "a", which a case-insensitive comparison would
    // turn round.
    const auto ordered = orderedForCards({named("b", PluginRunStatus::stopped), named("A", PluginRunStatus::error),
        named("Z", PluginRunStatus::starting), named("B", PluginRunStatus::connected), named("a", PluginRunStatus::connected)});
    QStringList names;
    for (const auto& plugin : ordered) {
        names << plugin.info.name;
    }
    EXPECT_EQ(names, QStringList({"B", "a", "Z", "A", "b"}));

    // The fraction is rounded to a whole percent, so 0.999 reads 100% and 0.456 reads 46%. A
    // progress of 0.0 is still a progress and shows 0%, while a state with no progress shows its
    // message alone. With a progress but no message a general "processing" text takes the
    // message's place.
    const std::vector<std::pair<PluginOperationState, QString>> cases{
        {PluginOperationState{.progress = 0.999, .stageMessage = QStringLiteral("下载中")}, "下载中，100%"},
        {PluginOperationState{.progress = 0.0}, "处理中...，0%"},
        {PluginOperationState{.progress = 0.456, .stageMessage = QStringLiteral("解压")}, "解压，46%"},
        {PluginOperationState{.stageMessage = QStringLiteral("正在卸载...")}, "正在卸载..."},
    };
    for (const auto& [state, label] : cases) {
        EXPECT_EQ(pluginOverlayLabel(state), label);
    }
}

// The summary of one layer in the install plan: a leading mark, the kind of layer, its id, and a
// closing note on sharing or on the device.
TEST(PluginViews, LayerSummaries)
{
    PluginInstallPlanLayer layer;
    layer.layerType = PluginInstallLayerType::runtime;
    layer.layerId = "cuda-rt";
    layer.downloadBytes = 0;
    // Installed and shared at once, to show which mark wins: the sharing arrow is expected below,
    // not the tick.
    layer.alreadyInstalled = true;
    layer.sharedArchiveWithLayerId = "base";
    const QString shared = pluginLayerSummary(layer);
    EXPECT_TRUE(shared.startsWith("↔ Runtime · ")) << shared.toStdString();
    EXPECT_TRUE(shared.endsWith(" · cuda-rt · 与 base 共享下载和磁盘空间")) << shared.toStdString();
    // With no layer to share with, the same layer falls back to the tick for installed ones. The
    // sharing note at the end goes too, and the device set on the next line takes its place.
    layer.sharedArchiveWithLayerId.clear();
    layer.executionDevice = PluginExecutionDevice::cuda;
    EXPECT_TRUE(pluginLayerSummary(layer).startsWith("✓ "));
    EXPECT_TRUE(pluginLayerSummary(layer).endsWith(" · cuda-rt · NVIDIA CUDA"));
}

// Sets up a fake node agent with two installed plug-ins and a market of two entries, then lets
// each test build a real page on it. The replies are laid down in the constructor, before a page
// exists, because a page asks for its lists once it is built. The installed list and the status
// stream are separate sources: tts is reported connected on the stream alone, so tests wait for
// the badge to change and not just for the cards to appear.
class PluginManagerPageTest : public PluginStateFixture {
protected:
    PluginManagerPageTest()
    {
        // What the fake agent says of its plugins and models (names, descriptions, author) and the
        // stage it reports installing.
        test::allowShownData({QStringLiteral("视觉理解"), QStringLiteral("语音识别"), QStringLiteral("语音合成"),
                              QStringLiteral("把文字读出来的本地语音"), QStringLiteral("Tolvane 官方"), QStringLiteral("快速识别"),
                              QStringLiteral("高精度识别"), QStringLiteral("中英文混排文字识别"), QStringLiteral("下载 GPU runtime")});
        // One market page that holds the whole catalogue: two entries, total 2, with room for 100.
        pm::ListMarketPluginsResponse market;
        market.set_page(1);
        market.set_page_size(100);
        market.set_total(2);
        market.mutable_catalog()->set_revision_sha256("rev");
        auto* vlm = market.add_plugins();
        vlm->mutable_info()->set_plugin_id("vlm");
        vlm->mutable_info()->set_name("视觉理解");
        vlm->mutable_info()->set_version("2.1.0");
        vlm->mutable_info()->set_worker_type(common::WORKER_TYPE_VLM);
        vlm->mutable_info()->set_description("本地图像理解与描述");
        // 1536 MiB, or 1.5 GiB, for the size shown on the market card.
        vlm->set_package_size(1536 * 1024 * 1024LL);
        auto* asr = market.add_plugins();
        asr->mutable_info()->set_plugin_id("asr");
        asr->mutable_info()->set_name("语音识别");
        asr->mutable_info()->set_version("1.0.0");
        asr->mutable_info()->set_worker_type(common::WORKER_TYPE_ASR);
        // The market entry is marked as installed, and so the market tab offers no install button
        // for asr, while vlm gets one.
        asr->set_installed(true);
        asr->set_installed_version("1.0.0");
        agent.services.pluginPreparation.ListMarketPluginsReplies.setFallback(
            UnaryReply<pm::ListMarketPluginsResponse>::success(market));

        pm::InstalledPluginInfo tts = installedInfo("tts", common::WORKER_TYPE_TTS);
        tts.mutable_info()->set_name("语音合成");
        tts.mutable_info()->set_description("把文字读出来的本地语音");
        tts.mutable_info()->add_tags("语音");
        tts.mutable_info()->add_tags("本地");
        // A previous version is what puts the rollback entry into the menu of tts; asr has none
        // and gets no such entry.
        tts.set_previous_version("0.9.0");
        pm::InstalledPluginInfo asrInstalled = installedInfo("asr", common::WORKER_TYPE_ASR);
        asrInstalled.mutable_info()->set_name("语音识别");
        // asr also has an update waiting. That does not show up in its menu, whose expected
        // entries are the automatic start and the uninstall.
        asrInstalled.set_update_available(true);
        agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList({tts, asrInstalled})));
        // TTS reports itself connected on the status stream.
        pm::PluginStatusEvent connected;
        connected.set_worker_type(common::WORKER_TYPE_TTS);
        connected.set_event_type(pm::PLUGIN_STATUS_EVENT_TYPE_CONNECTED);
        connected.set_current_status(pm::WORKER_STATUS_RUNNING);
        // The stream stays open after its one event, so the page does not take an ending stream
        // for a lost watcher.
        agent.services.pluginStatus.WatchPluginStatusScripts.push(
            StreamScript<pm::PluginStatusEvent>().message(connected).stayOpen());
    }

    // A plan for vlm that needs consent to the GPU terms. Tests set it as the fallback reply, so
    // the same plan comes back whichever device preference is asked for; what was asked has to be
    // read from the recorded request.
    pm::GetPluginInstallPlanResponse gpuPlan() const
    {
        pm::GetPluginInstallPlanResponse plan;
        plan.set_plugin_id("vlm");
        // 3 GiB is 3,221,225,472 bytes, more than a 32-bit int can hold, hence the LL on the first
        // factor. The incremental figure below it is the smaller amount still to be fetched, 1200
        // MiB.
        plan.set_total_download_bytes(3LL * 1024 * 1024 * 1024);
        plan.set_incremental_download_bytes(1200LL * 1024 * 1024);
        plan.set_selected_runtime_id("cuda12-torch");
        plan.set_planned_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CUDA);
        auto* host = plan.add_layers();
        host->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_HOST);
        host->set_layer_id("python-host-3.11");
        host->set_download_bytes(80LL * 1024 * 1024);
        // One layer that is already there and one, the runtime below, that is not, so the plan
        // covers both cases.
        host->set_already_installed(true);
        auto* runtime = plan.add_layers();
        runtime->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_RUNTIME);
        runtime->set_layer_id("cuda12-torch");
        runtime->set_download_bytes(1100LL * 1024 * 1024);
        runtime->set_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CUDA);
        // The first twelve characters, 9f2c4e6a8b0d, come back as the tail of the request id that
        // the install sends.
        plan.set_plan_sha256("9f2c4e6a8b0d1f3e5a7c9e1b3d5f7a9c");
        // This flag goes with the binding below: the dialog then has a consent box, and its
        // install button stays disabled until the box is ticked.
        plan.set_gpu_acceptance_required(true);
        auto* binding = plan.mutable_gpu_acceptance_binding();
        binding->set_user_id("user-1");
        binding->mutable_agreement()->set_agreement_version("2024.06");
        binding->mutable_agreement()->set_agreement_sha256("a1b2c3d4e5f6");
        binding->mutable_release()->set_channel("stable");
        binding->mutable_release()->set_release_id("12.4.1");
        binding->mutable_release()->set_package_index_sha256("77aa88bb");
        binding->mutable_release()->set_notices_subject_sha256("55cc66dd");
        // Names the same type and id as the runtime layer of the plan, so the acceptance is bound
        // to a layer that this plan installs.
        auto* layer = binding->add_nvidia_layers();
        layer->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_RUNTIME);
        layer->set_layer_id("cuda12-torch");
        layer->set_review_subject_sha256("subject-1");
        return plan;
    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

// Follows one card from the list through the live status to a start request, and checks the menus
// that result from each status.
TEST_F(PluginManagerPageTest, InstalledCardsFollowTheLiveStatusAndStartFromTheirButton)
{
    test::allowShownData({QStringLiteral("把文字读出来的本地语音")});
    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 720);
    InstalledPluginsTab* tab = page->installedTab();
    // Two cards alone are not enough to wait for. The list and the status event arrive separately,
    // and the first badge reads connected once the event has been applied.
    ASSERT_TRUE(pumpUntil([&] {
        const auto cards = tab->cards();
        return cards.size() == 2 && cards[0]->badge()->text() == "已连接";
    }));
    const auto cards = tab->cards();
    EXPECT_EQ(cards[0]->plugin().info.pluginId, "tts") << "live connected; still sorted by the list's status and name";
    EXPECT_EQ(cards[1]->badge()->text(), "已停止");
    // Restart is offered for the connected plug-in and not for the stopped one. Both can be
    // uninstalled and set to start automatically.
    EXPECT_EQ(cards[0]->controls()->menuEntries(),
        QStringList({"重启", "回滚到 0.9.0", "开启自动启动", "卸载"}));
    EXPECT_EQ(cards[1]->controls()->menuEntries(), QStringList({"开启自动启动", "卸载"}));
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_installed.png"));

    pm::StartPluginResponse started;
    started.set_success(true);
    // Queued before the click, so the reply is ready when the request arrives.
    agent.services.pluginControl.StartPluginReplies.push(UnaryReply<pm::StartPluginResponse>::success(started));
    QToolButton* start = tab->cards()[1]->controls()->primaryButton();
    ASSERT_NE(start, nullptr);
    start->click();
    // The click just sets the call going. The request is read after the agent has recorded it,
    // since there is no last request before that.
    ASSERT_TRUE(pumpUntil([&] { return agent.services.pluginControl.StartPluginRequests.size() == 1; }));
    EXPECT_EQ(agent.services.pluginControl.StartPluginRequests.last()->plugin_id(), "asr");
    // The operation's closing message shows that the reply was taken in as well, not merely that
    // the request went out.
    ASSERT_TRUE(pumpUntil([&] { return container->read(pluginOperationProvider).state().stageMessage == "启动完成"; }));
}

// With the local service gone, the last statuses heard are stale: every card says the service is
// unreachable, as the status bar does, and the live status is back once the service is.
TEST_F(PluginManagerPageTest, WhileTheServiceIsUnreachableTheCardsSaySo)
{
    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 720);
    InstalledPluginsTab* tab = page->installedTab();
    // Reads the cards afresh on each call, so the comparison also holds if the tab has rebuilt
    // them in between.
    const auto badges = [tab] {
        QStringList texts;
        for (const InstalledPluginCard* card : tab->cards()) {
            texts << card->badge()->text();
        }
        return texts;
    };
    ASSERT_TRUE(pumpUntil([&] { return badges() == QStringList({"已连接", "已停止"}); }));
    // Connecting counts as unreachable just as disconnected does. Each round returns to connected
    // before the next one starts, so the second status is also tested as a change from live
    // badges.
    for (const auto away : {NodeAgentConnectionStatus::connecting, NodeAgentConnectionStatus::disconnected}) {
        reportConnection(away);
        QApplication::processEvents();
        EXPECT_EQ(badges(), QStringList({"服务不可达", "服务不可达"}));
        reportConnection(NodeAgentConnectionStatus::connected);
        ASSERT_TRUE(pumpUntil([&] { return badges() == QStringList({"已连接", "已停止"}); }));
    }

    // The settings page's header says the same.
    QTest::mouseClick(tab->cards()[0], Qt::LeftButton, {}, QPoint(300, 20));
    ASSERT_TRUE(page->settingsPage());
    auto* header = page->settingsPage()->findChild<PluginStatusBadge*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "已连接");
    reportConnection(NodeAgentConnectionStatus::connecting);
    // Read straight after the report with no pumping in between, so the header has to follow the
    // connection at once.
    EXPECT_EQ(header->text(), "服务不可达");
    reportConnection(NodeAgentConnectionStatus::connected);
    EXPECT_EQ(header->text(), "已连接");
}

// Covers which kinds of plug-in have a settings page at all, and which tabs that page gets from
// the kind and from the page's options.
TEST_F(PluginManagerPageTest, TappingACardOpensTheSettingsOfItsKind)
{
    auto* page = new PluginManagerPage(*container, {.showDebugTab = true, .showInstanceTab = false});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 640);
    ASSERT_TRUE(pumpUntil([&] { return page->installedTab()->cards().size() == 2; }));
    QTest::mouseClick(page->installedTab()->cards()[0], Qt::LeftButton, {}, QPoint(300, 20));
    ASSERT_TRUE(page->settingsPage());
    // The debug tab comes from the option above and the instance tab is left out, which puts the
    // model tab at index 2.
    EXPECT_EQ(page->settingsPage()->tabKeys(), QStringList({"debug", "config", "model"}));
    page->settingsPage()->tabBar()->setCurrentIndex(2);
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_settings_page.png"));
    // Stands in for the back button. The page has to let go of its settings page during the
    // signal, as the next line checks without pumping.
    emit page->settingsPage()->backRequested();
    EXPECT_FALSE(page->settingsPage());

    InstalledPlugin llm;
    llm.info.workerType = common::WORKER_TYPE_LLM;
    EXPECT_FALSE(pluginHasSettingsPage(llm.info.workerType));
    EXPECT_TRUE(pluginHasSettingsPage(common::WORKER_TYPE_DIARIZATION));
    EXPECT_FALSE(pluginSettingsTakeInstanceTab(common::WORKER_TYPE_DIARIZATION));
    // The tab list is asked for directly, with the instance tab switched on. Diarization still
    // gets just config and model, so the kind overrules the option.
    const auto diarization = pluginSettingsTabsFor(*container, [] {
        InstalledPlugin plugin;
        plugin.info.workerType = common::WORKER_TYPE_DIARIZATION;
        return plugin;
    }(), {.showDebugTab = false, .showInstanceTab = true});
    QStringList keys;
    for (const auto& tab : diarization) {
        keys << tab.key;
    }
    EXPECT_EQ(keys, QStringList({"config", "model"})) << "diarization has no instance tab";
}

// The path from the market card to the install request. The install button opens the plan dialog,
// the dialog holds back until the terms are accepted, a changed preference voids that acceptance,
// and the request carries the preference and the acceptance that were last given.
TEST_F(PluginManagerPageTest, InstallFromTheMarketNeedsTheGpuConsent)
{
    test::allowShownData({QStringLiteral("本地图像理解与描述")});
    // Needed as a fallback because the dialog fetches a plan twice here, on opening and again
    // after the preference changes.
    agent.services.pluginMarket.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(gpuPlan()));
    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 760);
    page->selectTab(1);
    // The selected tab is also kept in a provider, which has to agree with the page.
    EXPECT_EQ(container->read(pluginTabIndexProvider).state(), 1);
    QPushButton* install = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        install = page->marketTab()->findChild<QPushButton*>("plugin_market_install_vlm");
        return install && install->isVisible();
    }));
    EXPECT_FALSE(page->marketTab()->findChild<QPushButton*>("plugin_market_install_asr")) << "asr is installed";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_market.png"));

    install->click();
    ResponsiveDialog* dialog = nullptr;
    PluginInstallDialogContent* content = nullptr;
    // The dialog, its content and the plan arrive one after the other. The consent box is part of
    // the wait because it depends on the plan that was fetched.
    ASSERT_TRUE(pumpUntil([&] {
        dialog = page->window()->findChild<ResponsiveDialog*>("plugin_install_dialog");
        content = dialog ? dialog->findChild<PluginInstallDialogContent*>() : nullptr;
        return content && !content->isLoading() && content->consentBox();
    }));
    EXPECT_FALSE(content->installButton()->isEnabled()) << "the terms need an explicit consent";
    auto* consent = static_cast<DeclarationCheck*>(content->consentBox());
    consent->box()->click();
    ASSERT_TRUE(content->installButton()->isEnabled());
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_install_dialog_gpu_terms.png"));

    // A new preference fetches a new plan and unticks the consent.
    content->preferenceField()->setCurrentIndex(2);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user.
    // The test emits it by hand; without it the dialog would not learn of a user's choice and
    // would fetch no new plan.
    emit content->preferenceField()->activated(2);
    ASSERT_TRUE(pumpUntil([&] { return !content->isLoading() && content->consentBox(); }));
    // The earlier tick does not carry over to the new plan, so the button is disabled again.
    EXPECT_FALSE(content->installButton()->isEnabled());
    EXPECT_EQ(agent.services.pluginMarket.GetPluginInstallPlanRequests.last()->device_preference(),
        pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    // Asks the dialog for the box again instead of using the earlier pointer, so the tick lands on
    // the box that belongs to the new plan.
    static_cast<DeclarationCheck*>(content->consentBox())->box()->click();

    pm::InstallPluginProgress done;
    // Progress on the wire is in percent, from 0 to 100, whereas the operation state holds a
    // fraction.
    done.set_progress(100);
    done.set_completed(true);
    // Here one message both reports full progress and marks the install as completed.
    agent.services.pluginMarket.InstallPluginScripts.push(StreamScript<pm::InstallPluginProgress>().message(done));
    content->installButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return agent.services.pluginMarket.InstallPluginRequests.size() == 1; }));
    const auto request = agent.services.pluginMarket.InstallPluginRequests.last();
    EXPECT_EQ(request->device_preference(), pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    EXPECT_TRUE(request->gpu_acceptance().agree_and_download());
    // The request id has a fixed prefix and ends in the first twelve characters of the plan's
    // hash, which ties the acceptance to the plan that was shown. The part in between is left
    // unchecked.
    EXPECT_TRUE(QString::fromStdString(request->gpu_acceptance().request_id()).startsWith("gpu-install-"));
    EXPECT_TRUE(QString::fromStdString(request->gpu_acceptance().request_id()).endsWith("-9f2c4e6a8b0d"));
    ASSERT_TRUE(pumpUntil([&] { return container->read(pluginOperationProvider).state().stageMessage == "安装完成"; }));
}

// Holds an install halfway to look at the overlay, then lets it fail to see the overlay go and the
// retry offered.
TEST_F(PluginManagerPageTest, OverlayCoversThePageWhileAnOperationRuns)
{
    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 600);
    ASSERT_TRUE(pumpUntil([&] { return page->installedTab()->cards().size() == 2; }));
    // The script sends its message, waits at this gate and then ends with an error. The overlay
    // would otherwise be gone before the test could look at it.
    auto gate = std::make_shared<test::ReplyGate>();
    pm::InstallPluginProgress halfway;
    // 46 percent on the wire, which the overlay shows as 46% after the message.
    halfway.set_progress(46);
    halfway.set_message("下载 GPU runtime");
    agent.services.pluginMarket.InstallPluginScripts.push(StreamScript<pm::InstallPluginProgress>()
                                                              .message(halfway)
                                                              .waitFor(gate)
                                                              .end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    MarketPlugin entry;
    entry.info.pluginId = "vlm";
    entry.info.name = "视觉理解";
    entry.info.workerType = common::WORKER_TYPE_VLM;
    // Started but not awaited, since it cannot finish before the gate opens. It goes to the
    // notifier directly, without the plan dialog, and carries no GPU acceptance.
    auto running = container->read(pluginOperationProvider)
                       .installMarketPluginWithConfirmation(entry, PluginDevicePreference::automatic, std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return page->overlay()->isVisible() && page->overlay()->label() == "下载 GPU runtime，46%"; }));
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_overlay.png"));
    gate->open();
    // The stream's failure comes back as a false result and not as an exception. The overlay may
    // be checked right after this wait, as the operation is over by then.
    EXPECT_FALSE(testing::waitForTask(std::move(running)));
    EXPECT_TRUE(container->read(pluginOperationProvider).state().canRetry);
    EXPECT_FALSE(page->overlay()->isVisible());
}

// Sets the two status sources against each other, with the watcher saying connected and the
// fetched status saying stopped, and then follows the repair button of the card.
TEST_F(PluginManagerPageTest, AFetchedRuntimeStatusDrivesTheCardAndShowsItsLastError)
{
    test::allowShownData({QStringLiteral("把文字读出来的本地语音")});
    pm::GetPluginStatusResponse runtime;
    runtime.mutable_status()->set_run_status(pm::WORKER_STATUS_STOPPED);
    // A raw text of the kind a worker might report. The card may say that there was an error but
    // must not pass this wording on.
    runtime.mutable_status()->set_error_message("Traceback: cuda init failed in /opt/worker");
    runtime.mutable_status()->set_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CPU);
    runtime.mutable_status()->set_device_preference(pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    // Degraded, with GPU preferred but CPU in use and an accelerator failure as the reason:
    // together they describe a fallback that the card offers to repair.
    runtime.mutable_status()->set_degraded(true);
    runtime.mutable_status()->set_runtime_selection_reason(pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_FAILURE);
    // Each plug-in that is asked about gets this same status, asr as well, which is why the test
    // picks its card by id.
    agent.services.pluginStatus.GetPluginStatusReplies.setFallback(UnaryReply<pm::GetPluginStatusResponse>::success(runtime));
    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 760);
    InstalledPluginCard* tts = nullptr;
    // The runtime selector belongs to a card whose runtime status has been fetched, so its
    // presence marks the end of that fetch. The search runs over the current cards on each turn.
    ASSERT_TRUE(pumpUntil([&] {
        for (InstalledPluginCard* card : page->installedTab()->cards()) {
            if (card->plugin().info.pluginId == "tts" && card->runtimeSelector() && card->isVisible()) {
                tts = card;
            }
        }
        return tts != nullptr;
    }));
    // The plug-in entry and the badge disagree on purpose. The entry keeps what the stream said,
    // and the card shows the fetched status in its place.
    EXPECT_EQ(tts->plugin().status, PluginRunStatus::connected) << "the watcher says connected";
    EXPECT_EQ(tts->badge()->text(), "已停止") << "the fetched runtime status wins";
    // The button follows the effective status too: it offers a start, though the watcher still has
    // the plug-in connected.
    EXPECT_EQ(tts->controls()->primaryButton()->toolTip(), "启动");
    EXPECT_TRUE(tts->lastErrorText().startsWith("最近错误："));
    EXPECT_FALSE(tts->lastErrorText().contains("cuda")) << "only the public message is shown";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_installed_runtime.png"));

    pm::SetPluginDevicePreferenceResponse saved;
    saved.set_success(true);
    agent.services.pluginControl.SetPluginDevicePreferenceReplies.push(
        UnaryReply<pm::SetPluginDevicePreferenceResponse>::success(saved));
    // For an accelerator failure the repair goes back to the automatic preference. It sends one
    // preference request and opens no install dialog.
    ASSERT_TRUE(tts->runtimeSelector()->repairButton());
    tts->runtimeSelector()->repairButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return agent.services.pluginControl.SetPluginDevicePreferenceRequests.size() == 1; }));
    const auto request = agent.services.pluginControl.SetPluginDevicePreferenceRequests.last();
    EXPECT_EQ(request->preference(), pm::PLUGIN_DEVICE_PREFERENCE_AUTO);
    // A restart is asked for depending on the status the card shows. Going by the watcher's word
    // it would have been true.
    EXPECT_FALSE(request->restart_if_running()) << "the effective status is stopped";
    EXPECT_EQ(request->worker_type(), common::WORKER_TYPE_TTS);
    // Two installed plug-ins account for two fetches, so a third shows that the saved preference
    // led to another one.
    ASSERT_TRUE(pumpUntil([&] { return agent.services.pluginStatus.GetPluginStatusRequests.size() >= 3; }))
        << "the preference change fetches the plug-in's runtime status again";
    // Lets the operation come to rest, so that it is not still running when the page and the
    // container go away.
    ASSERT_TRUE(pumpUntil([&] { return !container->read(pluginOperationProvider).state().isLoading; }));
}

// The reason for the fallback decides the repair. A missing GPU runtime opens the install dialog
// with GPU preferred, while the other reasons tried here navigate to the GPU environment page.
TEST_F(PluginManagerPageTest, RepairByReasonInstallsTheGpuRuntimeOrLeadsToTheGpuPage)
{
    agent.services.pluginMarket.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(gpuPlan()));
    // A real router of the test's own, whose callback answers with no other path, so that the
    // location shows where a repair leads.
    auto router = std::make_shared<AppRouter>(
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, RouteVisitRecorder{});
    // The repair looks up the router through the scope it is given, so the override sits in a
    // child container and that child is what gets passed on.
    ProviderContainer scope(*container, {appRouterProvider.overrideWithValue(router)});
    auto* host = new QWidget;
    ThemedPlacement placed(host, theme);
    placed.view()->window()->resize(900, 760);
    loadedList();
    InstalledPlugin vlm;
    vlm.info.pluginId = "vlm";
    vlm.info.name = "视觉理解";
    vlm.info.workerType = common::WORKER_TYPE_VLM;
    vlm.info.version = "2.1.0";

    repairPluginRuntime(host, scope, vlm, PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled, false);
    PluginInstallDialogContent* content = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        auto* dialog = host->window()->findChild<ResponsiveDialog*>("plugin_install_dialog");
        content = dialog ? dialog->findChild<PluginInstallDialogContent*>() : nullptr;
        return content && !content->isLoading();
    }));
    // The preference has to be both in the plan request and in the dialog's own choice. Otherwise
    // the plan shown and the install sent could differ.
    EXPECT_EQ(agent.services.pluginMarket.GetPluginInstallPlanRequests.last()->device_preference(),
        pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    EXPECT_EQ(content->choice().first, PluginDevicePreference::gpuPreferred);
    EXPECT_EQ(agent.services.pluginMarket.GetPluginInstallPlanRequests.last()->plugin_id(), "vlm");
    // Closed so that the dialog does not stay open over the host during the navigation cases
    // below.
    host->window()->findChild<ResponsiveDialog*>("plugin_install_dialog")->reject();

    for (PluginRuntimeSelectionReason reason : {PluginRuntimeSelectionReason::acceleratorUnavailable,
             PluginRuntimeSelectionReason::acceleratorIncompatible, PluginRuntimeSelectionReason::unknown}) {
        // Back to the start before each reason. The location left by the previous round would
        // otherwise satisfy the wait at once, and a reason that did nothing would pass.
        router->go(QStringLiteral("/"));
        pumpUntil([&] { return router->location() == "/"; });
        repairPluginRuntime(host, scope, vlm, reason, false);
        EXPECT_TRUE(pumpUntil([&] { return router->location() == kPluginGpuEnvironmentRoute; }))
            << static_cast<int>(reason);
    }
    // None of these repairs touches the saved preference, unlike the one for an accelerator
    // failure.
    EXPECT_TRUE(agent.services.pluginControl.SetPluginDevicePreferenceRequests.size() == 0);
}

// Takes the details dialog through three replies in turn, a failure, a good answer and one for
// another kind of plug-in, and then goes on from its primary button to the install dialog.
TEST_F(PluginManagerPageTest, TheDetailsDialogShowsTheNodeAgentsEntryAndItsPrimaryActionOpensTheInstall)
{
    test::allowShownData({QStringLiteral("修复长图裁切"), QStringLiteral("支持中英文提问"), QStringLiteral("本地图像理解与描述"), QStringLiteral("的模型文件"), QStringLiteral("视觉"), QStringLiteral("首次使用会下载约")});
    pm::GetMarketPluginDetailsResponse details;
    auto* info = details.mutable_plugin()->mutable_info();
    info->set_plugin_id("vlm");
    info->set_name("视觉理解");
    info->set_version("2.1.0");
    info->set_author("Tolvane 官方");
    info->set_worker_type(common::WORKER_TYPE_VLM);
    info->set_description("本地图像理解与描述，支持中英文提问");
    info->add_tags("视觉");
    info->add_tags("本地");
    details.mutable_plugin()->set_package_size(1536 * 1024 * 1024LL);
    details.mutable_plugin()->set_changelog("修复长图裁切");
    details.set_readme("首次使用会下载约 1.5 GB 的模型文件。");
    auto* dependency = details.add_dependencies();
    dependency->set_worker_type(common::WORKER_TYPE_IMAGE_OCR);
    dependency->set_version_requirement(">=1.2");
    // Copied once the details are complete, so the two replies differ in the worker type alone and
    // a refusal can have no other cause.
    pm::GetMarketPluginDetailsResponse otherKind = details;
    otherKind.mutable_plugin()->mutable_info()->set_worker_type(common::WORKER_TYPE_LLM);
    // The order of the three pushes matters: opening the dialog uses up the failure, the retry
    // button gets the good answer and the later reload gets the mismatch.
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::success(details));
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::success(otherKind));
    agent.services.pluginMarket.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(gpuPlan()));

    auto* page = new PluginManagerPage(*container, {});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 760);
    page->selectTab(1);
    QWidget* card = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        card = page->marketTab()->findChild<QWidget*>("plugin_catalog_card_vlm");
        return card && card->isVisible();
    }));
    // A click on the card body opens the details. The install button is a widget of its own with
    // its own action.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(200, 20));
    MarketPluginDetailsBody* body = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        auto* dialog = page->window()->findChild<ResponsiveDialog*>("plugin_market_details_vlm");
        body = dialog ? dialog->findChild<MarketPluginDetailsBody*>() : nullptr;
        // Loading ends with a failure as well, so this wait covers the first reply; the notice
        // tells which way it went.
        return body && !body->isLoading();
    }));
    EXPECT_EQ(body->notice(), "无法加载官方插件详情");
    body->findChild<QPushButton*>("plugin_market_details_retry")->click();
    // The readme label is part of the condition because it exists after a good answer, so the body
    // is known to be filled before its labels are read.
    ASSERT_TRUE(pumpUntil([&] { return !body->isLoading() && body->findChild<QLabel*>("plugin_market_details_readme"); }));
    EXPECT_TRUE(body->notice().isEmpty());
    EXPECT_EQ(body->findChild<QLabel*>("plugin_market_details_publisher")->text(), "Tolvane 官方");
    // The dependency is shown by the name of its enum value followed by the requirement as it was
    // sent.
    EXPECT_EQ(body->findChild<QLabel*>("plugin_market_details_dependencies")->text(), "WORKER_TYPE_IMAGE_OCR: >=1.2");
    EXPECT_TRUE(body->findChild<QLabel*>("plugin_market_details_changelog"));
    // Existing and being visible are separate steps for the label, and the screenshot needs the
    // second.
    ASSERT_TRUE(pumpUntil([&] { return body->findChild<QLabel*>("plugin_market_details_readme")->isVisible(); }));
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_market_details.png"));

    // Takes the third reply. The id matches the entry but the worker type does not, and the body
    // refuses the answer instead of showing it.
    body->reload();
    ASSERT_TRUE(pumpUntil([&] { return !body->isLoading(); }));
    EXPECT_EQ(body->notice(), "官方插件详情身份不一致，请重试") << "same id, another worker type";

    auto* dialog = page->window()->findChild<ResponsiveDialog*>("plugin_market_details_vlm");
    // The install button can still be used after the refused reload, and it goes on to fetch a
    // plan from the fallback set above.
    dialog->findChild<QPushButton*>("plugin_market_details_install")->click();
    // Checked before any pumping, so the dialog has to close within the click itself and does not
    // lie under the install dialog.
    EXPECT_FALSE(dialog->isVisible()) << "the dialog closes before the action runs";
    ASSERT_TRUE(pumpUntil([&] {
        auto* install = page->window()->findChild<ResponsiveDialog*>("plugin_install_dialog");
        return install && install->isVisible();
    }));
}

// The dialog writes its ticks into an options object shared with the caller, who can then read
// them once the answer is there.
TEST_F(PluginManagerPageTest, UninstallDialogHandsOnItsTicks)
{
    auto* host = new QWidget;
    ThemedPlacement placed(host, theme);
    placed.view()->window()->resize(800, 600);
    auto choice = std::make_shared<PluginUninstallOptions>();
    ResponsiveDialog* dialog = openPluginUninstallDialog(host, "语音识别", choice);
    ASSERT_TRUE(pumpUntil([&] { return dialog->isVisible(); }));
    // One of the two boxes is ticked and the other left alone, so a mix-up between data and config
    // would show in the checks at the end.
    dialog->findChild<QCheckBox*>("plugin_uninstall_delete_data")->click();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_uninstall_dialog.png"));
    dialog->findChild<QPushButton*>("plugin_uninstall_confirm")->click();
    // The answer says that the uninstall was confirmed; what is to be deleted is found in the
    // shared options.
    EXPECT_EQ(dialog->answer(), true);
    EXPECT_TRUE(choice->deleteData);
    EXPECT_FALSE(choice->deleteConfig);
}

// The model tab by itself, for one active model and one that is not installed, with the buttons
// that each of them gets.
TEST_F(PluginManagerPageTest, TheOcrModelTabShowsTheModelCard)
{
    steered.loggedIn = false;
    namespace pc = brivanta::client::plugins::common;
    pm::ListPluginModelsResponse listed;
    // Writes the id into the definition and the runtime state alike, so that both parts of the
    // snapshot belong to one model. The button names looked up below end in this id.
    auto add = [&listed](const char* id, const char* name, pc::ModelRuntimeStatus status, bool active) {
        auto* snapshot = listed.add_models();
        snapshot->mutable_definition()->set_model_id(id);
        snapshot->mutable_definition()->set_display_name(name);
        snapshot->mutable_definition()->set_description("中英文混排文字识别");
        snapshot->mutable_definition()->set_selectable(true);
        snapshot->mutable_runtime()->set_model_id(id);
        snapshot->mutable_runtime()->set_status(status);
        snapshot->mutable_runtime()->set_is_active(active);
    };
    add("ocr-fast", "快速识别", pc::MODEL_RUNTIME_STATUS_ACTIVE, true);
    add("ocr-accurate", "高精度识别", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, false);
    agent.services.pluginPreparation.ListPluginModelsReplies.setFallback(
        UnaryReply<pm::ListPluginModelsResponse>::success(listed));
    const GrpcPluginModelManagementApi::SignedInQuery signedOut = [] { return std::optional<bool>(false); };
    // Replaces the model client alone, with one on the fake agent's channels that reports a
    // signed-out user. The scope is declared outside the block below, so it outlives the tab that
    // reads from it.
    ProviderContainer scope(*container, {pluginModelManagementClientProvider.overrideWithValue(
                                            std::make_shared<const GrpcPluginModelManagementApi>(agent.channels, signedOut))});
    InstalledPlugin ocr;
    ocr.info.pluginId = "ocr-local";
    ocr.info.workerType = common::WORKER_TYPE_IMAGE_OCR;
    {
        auto* tab = new ModelTab(scope, ocr);
        ThemedPlacement placed(tab, theme);
        placed.view()->window()->resize(760, 560);
        // Waits for the list, the end of loading and the button of the second row, as the buttons
        // are made from the listed models.
        ASSERT_TRUE(pumpUntil([&] {
            return tab->card()->controller()->models().size() == 2 && !tab->card()->controller()->isLoading()
                && tab->findChild<QPushButton*>("model_install_ocr-accurate");
        }));
        // The active model offers to be disabled, where the one not installed offers an install.
        EXPECT_TRUE(tab->findChild<QPushButton*>("model_disable_ocr-fast"));
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_model_card.png"));
    }
}

// In English both tabs, a card's settings and the install plan read in English; only what the node
// agent reports (names, descriptions, tags) stays as it came. A switch while the page is open sets
// its texts again, to Chinese and back.
TEST_F(PluginManagerPageTest, InEnglishThePageShowsNoChineseTextAndFollowsASwitch)
{
    test::allowShownData({QStringLiteral("把文字读出来的本地语音"), QStringLiteral("本地图像理解与描述")});
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    };
    use(brivanta::common::LANGUAGE_EN_US);
    // A failed ASSERT returns from the test at once, so the reset sits in a destructor and runs on
    // that path too. As it is declared before the page's placement, it is destroyed after it.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // Longest first: a name holds a tag ("语音识别", "语音").
    const QStringList agentTexts{"本地图像理解与描述", "把文字读出来的本地语音", "语音合成", "语音识别", "视觉理解", "语音", "本地"};
    const auto chineseShown = [&](const QWidget* root) {
        QStringList chinese;
        for (const QString& shown : test::chineseTextsShown(root)) {
            QString ours = shown;
            // Takes the agent's own texts out before looking for Chinese. With the shorter tag
            // "语音" removed first, "语音识别" would leave "识别" behind and be reported as the page's own
            // text.
            for (const QString& text : agentTexts) {
                ours.remove(text);
            }
            // The range is the main block of CJK ideographs. A label that mixes agent data with an
            // untranslated word is still caught, as the word remains after the removal.
            if (ours.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")))) {
                // Reports the text as it was shown, not what was left of it, which makes it easier
                // to find on the screen.
                chinese << shown;
            }
        }
        return chinese.join(QStringLiteral(" | ")).toStdString();
    };
    agent.services.pluginMarket.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(gpuPlan()));
    auto* page = new PluginManagerPage(*container, {.showDebugTab = true, .showInstanceTab = false});
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 760);
    // "Connected" shows that the live status has arrived and that the badge took its text from the
    // English table.
    ASSERT_TRUE(pumpUntil([&] {
        const auto cards = page->installedTab()->cards();
        return cards.size() == 2 && cards[0]->isVisible() && cards[0]->badge()->text() == "Connected";
    }));
    EXPECT_EQ(chineseShown(page), "") << "installed";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_installed_en.png"));

    // A language switch with the page open, in the order it needs: first the new table, then the
    // registered texts, then the change event for widgets that set their texts themselves. Run the
    // other way round, the widgets would read the old table again.
    const auto switchTo = [&](brivanta::common::Language language) {
        use(language);
        retranslateWidgets(QApplication::allWidgets());
        // One event on the stack serves all the widgets, since sendEvent delivers at once and does
        // not take ownership. A posted event would have to be on the heap.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets()) {
            QCoreApplication::sendEvent(widget, &change);
        }
        // Lets work that the change has queued run before the texts are read.
        QCoreApplication::processEvents();
    };
    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    // The same two cards are checked in Chinese first, so the English texts further down come from
    // the second switch and are not left over from the start.
    EXPECT_EQ(page->installedTab()->cards()[0]->badge()->text(), "已连接");
    EXPECT_EQ(page->installedTab()->cards()[1]->badge()->text(), "已停止");
    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(page->installedTab()->cards()[1]->badge()->text(), "Stopped");
    EXPECT_EQ(chineseShown(page), "") << "installed, after a switch and back";

    page->selectTab(1);
    QPushButton* install = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        install = page->marketTab()->findChild<QPushButton*>("plugin_market_install_vlm");
        return install && install->isVisible();
    }));
    EXPECT_EQ(chineseShown(page), "") << "market";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_manager_market_en.png"));
    install->click();
    ResponsiveDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        dialog = page->window()->findChild<ResponsiveDialog*>("plugin_install_dialog");
        auto* content = dialog ? dialog->findChild<PluginInstallDialogContent*>() : nullptr;
        // The consent box has to be visible here and not just exist, so that the terms are among
        // the texts that get scanned.
        return content && !content->isLoading() && content->consentBox() && content->consentBox()->isVisible();
    }));
    EXPECT_EQ(chineseShown(dialog), "") << "install plan";
    // Grabs the dialog alone, whereas the other pictures of this test take in the whole frame.
    EXPECT_TRUE(test::saveTestScreenshot(dialog->grab().toImage(), "plugin_install_dialog_en.png"));
    // Closed before the test goes back to the installed tab, so that the dialog does not cover the
    // page.
    dialog->reject();

    page->selectTab(0);
    QTest::mouseClick(page->installedTab()->cards()[0], Qt::LeftButton, {}, QPoint(300, 20));
    ASSERT_TRUE(page->settingsPage());
    // Goes through the tabs one by one and lets events run after each change, so that every tab is
    // scanned while it is the current one. The index in the message tells which tab failed.
    for (int i = 0; i < page->settingsPage()->tabBar()->count(); ++i) {
        page->settingsPage()->tabBar()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(chineseShown(page->settingsPage()), "") << "settings tab " << i;
    }
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_settings_page_en.png"));
}

} // namespace
} // namespace tolvane
