// The analysis console against the scripted worker: the page's tabs and the dropped Config view,
// the Config tab's load, edit and save (and a save that runs out of time), and the debug cards'
// runs with their reports, with screenshots of the tabs.

#include "tests/features/analysis_console/analysis_console_fixture.h"

#include "features/analysis_console/presentation/analysis_settings_page.h"
#include "features/analysis_console/presentation/config/config_card_builders.h"
#include "features/analysis_console/presentation/config/config_tab_page.h"
#include "features/analysis_console/presentation/debug/chunk_split_card.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_tab_page.h"
#include "features/analysis_console/presentation/debug/language_detection_card.h"
#include "features/analysis_console/presentation/debug/spacy_extraction_card.h"
#include "features/analysis_console/presentation/debug/tokenize_card.h"
#include "features/analysis_console/state/analysis_debug_service.h"
#include "features/plugin_settings/plugin_settings_pages.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/theme/app_theme.h"
#include "testing/fake_analysis/sample_analysis_worker.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;
namespace common = brivanta::client::common;
using test::StreamScript;
using test::UnaryReply;

// Base for the tests below: a worker with sample replies, the registered settings pages and one
// themed placement for the view under test. A reply that a test pushes is taken before the sample
// ones, so a test scripts just the calls it wants to change.
class AnalysisConsolePageTest : public test::AnalysisConsoleFixture {
protected:
    AnalysisConsolePageTest()
    {
        test::installSampleAnalysisWorker(agent.worker);
        registerAnalysisConsolePages();
    }
    // Closes the view here, before the base class part with the container and the worker is
    // destroyed, because the view still uses both.
    ~AnalysisConsolePageTest() override { placed.reset(); }

    // The view comes back with its own type, so a test can call its methods directly. The pointer
    // is good until placed is reset or place is called again, since the view goes with its
    // placement.
    template <class View>
    View* place(View* view, QSize size)
    {
        placed = std::make_unique<test::ThemedPlacement>(view, theme);
        placed->view()->window()->resize(size);
        return view;
    }

    // Gives the message of the latest feedback event as a copy, or an empty string when there is
    // no event.
    QString lastFeedback() const
    {
        const auto& event = container->read(appFeedbackProvider).state();
        return event ? event->message : QString();
    }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
};

// The first part checks which tabs the two flags add; the second switches tabs on a placed page
// and watches which views exist.
TEST_F(AnalysisConsolePageTest, TabsOpenOnModelAndLeavingConfigDropsItsView)
{
    InstalledPlugin plugin;
    plugin.info.pluginId = QStringLiteral("analysis-local");
    plugin.info.name = QStringLiteral("文本分析");
    plugin.info.workerType = common::WORKER_TYPE_ANALYSIS;
    plugin.status = PluginRunStatus::connected;
    struct Case {
        bool debug;
        bool instance;
        QStringList labels;
    };
    for (const Case& c : {Case{false, false, {"Model", "Config"}}, Case{true, false, {"Model", "Debug", "Config"}},
             Case{true, true, {"Model", "Instance", "Debug", "Config"}}}) {
        // These pages are never placed, so the unique_ptr owns them and each one is deleted at the
        // end of its round.
        std::unique_ptr<PluginSettingsFrame> page(makeKindSettingsPage(*container, plugin, {c.debug, c.instance}));
        ASSERT_TRUE(page);
        auto* tabs = page->findChild<QTabBar*>();
        QStringList labels;
        for (int i = 0; i < tabs->count(); ++i)
            labels << tabs->tabText(i);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(tabs->currentIndex(), 0);
    }

    // With both flags on there are four tabs, which makes index 3 Config and index 2 Debug in the
    // steps below.
    auto* page = place(makeKindSettingsPage(*container, plugin, {true, true}), QSize(1100, 900));
    auto* tabs = page->findChild<QTabBar*>();
    tabs->setCurrentIndex(3);
    ASSERT_TRUE(test::pumpUntil([&] { return page->findChild<ConfigTab*>() != nullptr; }));
    // The page holds no view for Model while Config is open.
    EXPECT_EQ(page->tabView(0), nullptr);
    tabs->setCurrentIndex(2);
    // The old view may go only once the event loop has run, so its absence is waited for, not
    // checked at once.
    ASSERT_TRUE(test::pumpUntil([&] { return page->findChild<ConfigTab*>() == nullptr; }));
    EXPECT_NE(page->findChild<DebugTab*>(), nullptr);
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_debug_tab.png")));
}

// Follows one edit through the two copies the notifier keeps: loaded, as the worker gave it, and
// editable, which the fields change. The save sends the editable copy as a whole.
TEST_F(AnalysisConsolePageTest, ConfigLoadsEditsAndSavesTheWholeCopy)
{
    // The tab starts its own load when it is created; the test just waits for the end of it. One
    // call to the worker must be enough for all cards.
    auto* tab = place(new ConfigTab(*container), QSize(900, 1400));
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->notifier().state().loading; }));
    ASSERT_TRUE(tab->notifier().state().editable);
    EXPECT_EQ(callsOf("/brivanta.client.plugins.analysis.AnalysisConfigService/GetRuntimeConfig").size(), 1u);
    auto* spacy = tab->findChild<ConfigCardBase*>(QStringLiteral("analysis_config_spacy"));
    ASSERT_TRUE(spacy);
    EXPECT_FALSE(spacy->isExpanded());
    spacy->setExpanded(true);
    auto* bar = tab->findChild<QWidget*>(QStringLiteral("analysis_config_bottom_bar"));
    // The save bar stays hidden while there is nothing to save. isHidden reads the widget's own
    // flag, so the answer does not depend on whether its parents are shown.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_config_tab.png")));

    // Typing into the first field of the spaCy card: "12a" stores 0, "4" stores 4.
    QLineEdit* maxInstances = nullptr;
    // The field is found by the value it shows: the sample configuration has 2 for the highest
    // number of instances.
    for (auto* edit : spacy->findChildren<QLineEdit*>()) {
        if (edit->text() == QStringLiteral("2"))
            maxInstances = edit;
    }
    ASSERT_TRUE(maxInstances);
    // Selecting everything first makes the typed keys replace the old number instead of adding to
    // it.
    maxInstances->selectAll();
    QTest::keyClicks(maxInstances, QStringLiteral("12a"));
    // The keys arrive one by one, and it is the text after the last of them that counts: "12a" is
    // not a number, so 0 is stored, not 12.
    EXPECT_EQ(tab->notifier().state().editable->spacy().max_instances(), 0);
    maxInstances->selectAll();
    QTest::keyClicks(maxInstances, QStringLiteral("4"));
    EXPECT_EQ(tab->notifier().state().editable->spacy().max_instances(), 4);
    // The loaded copy still has the 2, which is what tells the notifier's unsaved state and lets a
    // discard go back.
    EXPECT_EQ(tab->notifier().state().loaded->spacy().max_instances(), 2);
    EXPECT_FALSE(bar->isHidden());
    // Rebuilt cards would hold new line edits, and the user would lose focus and cursor while
    // typing. The pointer found before the edits must still be the card's first field.
    EXPECT_EQ(maxInstances, spacy->findChildren<QLineEdit*>().value(0)) << "an edit does not rebuild the cards";

    // The worker's answer is the sample configuration with the new value, as if it had stored the
    // edit.
    pa::UpdateRuntimeConfigResponse saved;
    *saved.mutable_config() = test::sampleRuntimeConfig();
    saved.mutable_config()->mutable_spacy()->set_max_instances(4);
    agent.worker.config.UpdateRuntimeConfigReplies.push(UnaryReply<pa::UpdateRuntimeConfigResponse>::success(saved));
    auto* save = tab->findChild<QPushButton*>(QStringLiteral("analysis_config_save"));
    save->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->notifier().state().hasUnsavedChanges; }));
    const auto sent = agent.worker.config.UpdateRuntimeConfigRequests.last();
    ASSERT_TRUE(sent);
    // The whole configuration is sent although the request does not ask for a full replacement.
    EXPECT_FALSE(sent->full_replace());
    EXPECT_EQ(sent->config().spacy().max_instances(), 4);
    // Fields no card edits travel unchanged.
    EXPECT_TRUE(sent->config().sync().enable_model_sync());
    EXPECT_EQ(sent->config().models().fasttext_model_id(), "lid.176.ftz");
    EXPECT_EQ(lastFeedback(), QStringLiteral("配置已保存"));
    const auto saves = callsOf("/brivanta.client.plugins.analysis.AnalysisConfigService/UpdateRuntimeConfig");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].metadata.find(kWorkerTypeHeader)->second, "20");
}

// Three saves run in a row on the same edit: one fails in transport, one is refused inside the
// reply, and one succeeds without a configuration. The notifier is used without a tab, so its
// state is read directly.
TEST_F(AnalysisConsolePageTest, SaveFailuresKeepTheEditsAndAReplyWithoutConfigKeepsWhatWasSent)
{
    ProviderContainer& scope = *container;
    AnalysisConfigNotifier config(scope);
    testing::waitForTask(config.load());
    // The negative number is an easy mark to follow; the notifier takes it as it is and sends it
    // on.
    config.edit([](pa::RuntimeConfig& c) { c.mutable_general()->set_idle_timeout_minutes(-5); });

    // An expired deadline gets its own text, which tells the user that the worker may be busy
    // loading and to try again later.
    agent.worker.config.UpdateRuntimeConfigReplies.push(UnaryReply<pa::UpdateRuntimeConfigResponse>::failure(
        grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "deadline")));
    testing::waitForTask(config.save());
    EXPECT_EQ(lastFeedback(),
        QStringLiteral("保存配置失败: 请求超时：正在加载模型/刷新词典，请稍后再试（或提升超时时间）"));
    // The edits must survive a failed save and busy must be cleared, or the next save could not be
    // made from the same state.
    EXPECT_TRUE(config.state().hasUnsavedChanges);
    EXPECT_FALSE(config.state().busy);
    EXPECT_EQ(config.state().editable->general().idle_timeout_minutes(), -5);

    // Here the call itself succeeds and the error sits in the reply's body. The notifier has to
    // look at that field as well as at the call status, or it would take this for a saved
    // configuration.
    pa::UpdateRuntimeConfigResponse failing;
    failing.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    failing.mutable_error()->set_message("worker stack trace");
    agent.worker.config.UpdateRuntimeConfigReplies.push(UnaryReply<pa::UpdateRuntimeConfigResponse>::success(failing));
    testing::waitForTask(config.save());
    EXPECT_TRUE(lastFeedback().startsWith(QStringLiteral("保存配置失败: ")));
    // The worker's own message is meant for logs and must not reach the user.
    EXPECT_FALSE(lastFeedback().contains(QStringLiteral("worker stack trace")));
    EXPECT_TRUE(config.state().hasUnsavedChanges);

    // The worker answers without a configuration: the copy that was sent stays.
    agent.worker.config.UpdateRuntimeConfigReplies.push(UnaryReply<pa::UpdateRuntimeConfigResponse>::success({}));
    testing::waitForTask(config.save());
    EXPECT_FALSE(config.state().hasUnsavedChanges);
    // Both copies are now the sent one: -5 is the new loaded value, and fields that were never
    // edited are still there. An empty reply must not wipe the configuration.
    EXPECT_EQ(config.state().loaded->general().idle_timeout_minutes(), -5);
    EXPECT_EQ(config.state().editable->lang_detect().model(), "lid.176.ftz");
    // One call for each save: neither failure was repeated behind the caller's back.
    EXPECT_EQ(callsOf("/brivanta.client.plugins.analysis.AnalysisConfigService/UpdateRuntimeConfig").size(), 3u);

    config.edit([](pa::RuntimeConfig& c) { c.mutable_general()->set_auto_detect(false); });
    config.discard();
    EXPECT_TRUE(config.state().editable->general().auto_detect());
    // These are pointers, so the check is that the copies are two objects. If a discard let both
    // share one, the next edit would change the loaded copy too, and there would be nothing left
    // to go back to.
    EXPECT_NE(config.state().editable, config.state().loaded);
}

// An edit made between sending a save and its reply must not be lost. The reply is held at a gate,
// which gives the test a fixed moment to make that edit.
TEST_F(AnalysisConsolePageTest, EditsMadeWhileASaveRunsOutliveItsReply)
{
    ProviderContainer& scope = *container;
    AnalysisConfigNotifier config(scope);
    testing::waitForTask(config.load());
    config.edit([](pa::RuntimeConfig& c) { c.mutable_general()->set_idle_timeout_minutes(7); });
    auto gate = std::make_shared<test::ReplyGate>();
    pa::UpdateRuntimeConfigResponse saved;
    *saved.mutable_config() = test::sampleRuntimeConfig();
    saved.mutable_config()->mutable_general()->set_idle_timeout_minutes(7);
    agent.worker.config.UpdateRuntimeConfigReplies.push(UnaryReply<pa::UpdateRuntimeConfigResponse>::success(saved, gate));
    bool done = false;
    // The notifier and the flag are passed as parameters, not captured. The lambda object is a
    // temporary that is gone after this statement, while the coroutine goes on; captures would go
    // with it, but parameters live in the coroutine's frame. Both referenced objects outlive the
    // task.
    auto saving = [](AnalysisConfigNotifier& notifier, bool& finished) -> QCoro::Task<> {
        co_await notifier.save();
        finished = true;
    }(config, done);
    // Waits until the worker holds the request. An edit made earlier could still get into the copy
    // being sent, and the test would prove nothing.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    ASSERT_TRUE(config.state().editable->general().auto_detect());
    config.edit([](pa::RuntimeConfig& c) { c.mutable_general()->set_auto_detect(false); });
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return done; }));
    // The reply has 7 and auto-detect on, and becomes the loaded copy. The editable copy keeps 7
    // and the newer auto-detect off, so the two differ and the change still counts as unsaved.
    EXPECT_EQ(config.state().loaded->general().idle_timeout_minutes(), 7);
    EXPECT_FALSE(config.state().editable->general().auto_detect()) << "the reply overwrote a newer edit";
    EXPECT_EQ(config.state().editable->general().idle_timeout_minutes(), 7);
    EXPECT_TRUE(config.state().hasUnsavedChanges);
    EXPECT_FALSE(config.state().busy);
}

// The failure is queued before the tab is created, because the tab loads by itself. Just one is
// queued, so the load behind the retry button gets the sample configuration and the cards appear.
TEST_F(AnalysisConsolePageTest, ALoadFailureShowsThePublicMessageAndRetryLoads)
{
    agent.worker.config.GetRuntimeConfigReplies.push(UnaryReply<pa::GetRuntimeConfigResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text")));
    auto* tab = place(new ConfigTab(*container), QSize(800, 700));
    ASSERT_TRUE(test::pumpUntil([&] { return tab->notifier().state().errorText.has_value(); }));
    auto* error = tab->findChild<QLabel*>(QStringLiteral("analysis_config_error"));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->text().contains(QStringLiteral("raw transport text")));
    tab->findChild<QPushButton*>(QStringLiteral("analysis_config_retry"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChild<ConfigCardBase*>() != nullptr; }));
}

// Runs three cards one after another on one tab: chunk split, tokenize and language detection. The
// language card reads the tokenize card's text, so the order of the steps matters.
TEST_F(AnalysisConsolePageTest, DebugCardsRunAndWriteTheirReports)
{
    auto* tab = place(new DebugTab(*container), QSize(1000, 2200));
    // Waits for the list of supported languages, so that its load is over before the cards run.
    ASSERT_TRUE(test::pumpUntil([&] { return !container->read(supportedLanguagesProvider).state().isLoading(); }));

    // An empty text is not sent.
    tab->chunkCard()->run();
    EXPECT_EQ(lastFeedback(), QStringLiteral("请先输入要切分的文本"));
    // Three spaces are a text: the check is for length zero and does not trim, and the spaces
    // reach the worker unchanged.
    tab->chunkCard()->input()->setText(QStringLiteral("   "));
    tab->chunkCard()->findChild<QPushButton*>(QStringLiteral("analysis_chunk_split_run"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->chunkCard()->report().has_value(); }));
    EXPECT_TRUE(tab->chunkCard()->report()->contains(QStringLiteral("✂️ 切分结果概览")));
    EXPECT_TRUE(tab->chunkCard()->report()->contains(QStringLiteral("🌐 检测语言: 中文\n⏱️ 处理时间: 1.23ms\n")));
    const auto chunk = agent.worker.chunk.ChunkSplitRequests.last();
    // The request shows what an untouched card sends: a chunk limit of 500 and the space in use.
    EXPECT_EQ(chunk->text(), "   ");
    EXPECT_EQ(chunk->max_chunk_size(), 500);
    EXPECT_EQ(chunk->language(), "");
    EXPECT_EQ(chunk->space_id(), "space-a");

    tab->tokenizeCard()->input()->editor()->setPlainText(QStringLiteral("我的公园很漂亮"));
    tab->tokenizeCard()->run();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->tokenizeCard()->report().has_value(); }));
    // A token is written as text/tag, tokens are parted by a bar, and a stopword has a mark behind
    // its tag.
    EXPECT_TRUE(tab->tokenizeCard()->report()->contains(QStringLiteral("我/r | 的/u[停]")));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_debug_cards.png")));

    // The language card takes the tokenize text only on request.
    EXPECT_TRUE(tab->languageCard()->input()->text().isEmpty());
    tab->languageCard()->copyExternalText();
    EXPECT_EQ(tab->languageCard()->input()->text(), QStringLiteral("我的公园很漂亮"));
    // One failure is queued, so the first run ends in an error line and the second gets a sample
    // reply.
    agent.worker.language.DetectLanguageReplies.push(UnaryReply<pa::DetectLanguageResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw")));
    tab->languageCard()->run();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->languageCard()->result().has_value(); }));
    EXPECT_TRUE(tab->languageCard()->result()->startsWith(QStringLiteral("❌ 错误: ")));
    EXPECT_FALSE(tab->languageCard()->result()->contains(QStringLiteral("raw")));
    tab->languageCard()->run();
    // The error of the first run is already a result, so waiting for any value could end too
    // early; the start of the text is checked too. The value is tested first because the result is
    // optional.
    ASSERT_TRUE(test::pumpUntil([&] {
        return tab->languageCard()->result() && tab->languageCard()->result()->startsWith(QStringLiteral("🌐 检测结果"));
    }));
    // The threshold is a float, and 0.8 has no exact binary form, hence the comparison with a
    // tolerance.
    EXPECT_FLOAT_EQ(agent.worker.language.DetectLanguageRequests.last()->confidence_threshold(), 0.8f);

    tab->tokenizeCard()->clearInput();
    tab->languageCard()->copyExternalText();
    EXPECT_EQ(lastFeedback(), QStringLiteral("分词区暂无可复制文本"));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/presentation/instance/instance_management_tab_page.h"
#include "features/analysis_console/state/instance/instance_providers.h"

namespace tolvane {
namespace {

// Live metrics come from a subscription. With realtime off, the tab asks once and asks again after
// an operation that changed the instances.
TEST_F(AnalysisConsolePageTest, InstanceTabShowsLiveMetricsAndUnloadsAnInstance)
{
    auto* tab = place(new InstanceManagementTab(*container), QSize(1000, 1200));
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChild<QWidget*>(QStringLiteral("analysis_metrics_card")) != nullptr; }));
    EXPECT_EQ(agent.worker.metrics.SubscribeMetricsRequests.last()->interval_ms(), 1000);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChild<QWidget*>(QStringLiteral("analysis_instances_card")) != nullptr; }));
    // Both widgets are looked up anew in each pass, because an update may replace them and a
    // pointer kept from before could dangle. They must be visible before the screenshot is taken.
    ASSERT_TRUE(test::pumpUntil([&] {
        auto* chip = tab->findChild<QWidget*>(QStringLiteral("analysis_language_chip"));
        auto* card = tab->findChild<QWidget*>(QStringLiteral("analysis_metrics_card"));
        return chip && chip->isVisible() && card && card->isVisible();
    }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_instance_tab.png")));

    tab->setRealtime(false);
    ASSERT_TRUE(test::pumpUntil([&] { return container->read(analysisMetricsProvider).state().hasValue(); }));
    // This first one-shot request comes from switching realtime off; the live phase made none.
    EXPECT_EQ(agent.worker.metrics.GetMetricsRequests.size(), 1u);

    testing::waitForTask(container->read(instanceOperationProvider).unloadInstance(QStringLiteral("en")));
    EXPECT_EQ(container->read(instanceOperationProvider).state().message, QStringLiteral("实例已卸载"));
    // An unload from the plain call does not force the worker.
    EXPECT_FALSE(agent.worker.instance.UnloadInstanceRequests.last()->force());
    // A successful unload reloads the one-shot metrics.
    ASSERT_TRUE(test::pumpUntil([&] { return agent.worker.metrics.GetMetricsRequests.size() == 2u; }));

    // A failed preload leaves a fixed text in the operation's state, without the "down" of the
    // transport.
    agent.worker.instance.PreloadInstanceReplies.push(test::UnaryReply<pa::PreloadInstanceResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    testing::waitForTask(container->read(instanceOperationProvider).preloadInstance(QStringLiteral("ja")));
    EXPECT_EQ(container->read(instanceOperationProvider).state().error, QStringLiteral("Load failed"));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/presentation/model/model_management_tab_page.h"
#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"

#include "testing/fake_node_agent/reply_gate.h"

namespace tolvane {
namespace {

// Follows a download through its stream: a message at half, a pause at the gate, then the final
// one. The pause lets the test see the progress on the tab before the end arrives.
TEST_F(AnalysisConsolePageTest, ModelTabListsModelsAndFollowsADownload)
{
    // This text arrives in the scripted progress message below, so it is data from the worker and
    // not a label of the app.
    test::allowShownData({QStringLiteral("正在下载")});
    auto* tab = place(new ModelManagementTab(*container), QSize(1000, 1100));
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChildren<QWidget*>(QStringLiteral("analysis_spacy_tile")).size() == 3; }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_model_tab.png")));

    auto gate = std::make_shared<test::ReplyGate>();
    pa::DownloadModelProgress half;
    half.set_model_id("zh_core_web_lg");
    half.set_progress(50);
    // The byte counts agree with the percentage: 300941312 is half of 601882624.
    half.set_total_bytes(601882624);
    half.set_downloaded_bytes(300941312);
    half.set_message("正在下载");
    // The last message starts as a copy, so it keeps the model id and the byte counts and differs
    // in progress, the completed flag and the text.
    pa::DownloadModelProgress done = half;
    done.set_progress(100);
    done.set_completed(true);
    done.set_message("");
    // The stream stays open after the last message, so the download has to be seen as finished
    // from that message and not from the stream's end.
    agent.worker.model.DownloadModelScripts.push(
        StreamScript<pa::DownloadModelProgress>().message(half).waitFor(gate).message(done).stayOpen());
    auto& operations = container->read(analysisModelOperationProvider);
    // Started without waiting. Waiting for the task here would never end, as the gate it depends
    // on is opened further down.
    launchGuarded(operations.downloadModel(QStringLiteral("zh_core_web_lg")));
    ASSERT_TRUE(test::pumpUntil([&] {
        auto* percent = tab->findChild<QLabel*>(QStringLiteral("analysis_download_percent"));
        return percent && percent->text() == QStringLiteral("50.0%");
    }));
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return operations.state().message == QStringLiteral("模型下载完成"); }));
    // Installed now: the tile of the downloaded model offers its menu instead of "下载".
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChildren<QPushButton*>(QStringLiteral("analysis_spacy_download")).isEmpty(); }));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/presentation/debug/spacy_extraction_card.h"

namespace tolvane {
namespace {

// Run-all goes through tokenize, dependencies and relations in that order. The second step fails,
// so the third must not be sent, while the replies received so far stay available as raw text.
TEST_F(AnalysisConsolePageTest, SpacyRunAllStopsAtTheFirstFailureAndCopiesWhatItHas)
{
    auto* tab = place(new DebugTab(*container), QSize(1000, 2600));
    SpacyExtractionCard* card = tab->spacyCard();
    pa::ParseDependenciesResponse failing;
    // The call succeeds and the error is in the reply; a step counts as failed on that field too.
    failing.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.worker.dependency.ParseDependenciesReplies.push(UnaryReply<pa::ParseDependenciesResponse>::success(failing));
    // No text is entered first: the card starts with one of its own. The reset further down clears
    // it, and a run is then refused.
    card->run(SpacyExtractionCard::Task::all);
    ASSERT_TRUE(test::pumpUntil([&] { return card->errorLine().has_value(); }));
    EXPECT_TRUE(card->errorLine()->startsWith(QStringLiteral("执行失败：")));
    EXPECT_EQ(agent.worker.tokenize.TokenizeRequests.size(), 1u);
    EXPECT_EQ(agent.worker.dependency.ExtractRelationsRequests.size(), 0u);
    const auto entities = agent.worker.tokenize.TokenizeRequests.last();
    // Stops the test on a wrong count before a feature is read by its index.
    ASSERT_EQ(entities->features_size(), 4);
    EXPECT_EQ(entities->features(1), pa::ANALYSIS_FEATURE_ENTITIES);
    EXPECT_TRUE(card->rawResult().startsWith(QStringLiteral("Tokenize/Entities:\n{")));
    // The failed reply is part of the raw text too, in the tag-keyed form: field 1 is the error
    // and the 1 inside it the code.
    EXPECT_TRUE(card->rawResult().contains(QStringLiteral("ParseDependencies:\n{\"1\":{\"1\":")));

    card->reset();
    card->run(SpacyExtractionCard::Task::relations);
    EXPECT_EQ(lastFeedback(), QStringLiteral("请先输入测试文本"));
}

// A run that outlives its card must not touch the card or go on to the next step when its reply
// comes in.
TEST_F(AnalysisConsolePageTest, ClosingTheSpacyCardWhileRunAllWaitsRunsNoLaterStep)
{
    auto* tab = place(new DebugTab(*container), QSize(1000, 2600));
    auto gate = std::make_shared<test::ReplyGate>();
    // The first reply is held for the card's run; the second answers the direct service call made
    // after the page is closed.
    agent.worker.tokenize.TokenizeReplies.push(UnaryReply<pa::TokenizeResponse>::success(pa::TokenizeResponse(), gate));
    agent.worker.tokenize.TokenizeReplies.push(UnaryReply<pa::TokenizeResponse>::success(pa::TokenizeResponse()));
    tab->spacyCard()->run(SpacyExtractionCard::Task::all);
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));

    placed.reset();  // the page closes while the first step waits for its reply
    gate->open();
    // A later call on the same channel comes back after the held reply has been taken in.
    testing::waitForTask(container->read(analysisDebugServiceProvider)->tokenize(TokenizeDebugInput{}));
    // The two requests are the card's held one and the direct call. No dependency request means
    // that the run ended with its first step.
    EXPECT_EQ(agent.worker.tokenize.TokenizeRequests.size(), 2u);
    EXPECT_EQ(agent.worker.dependency.ParseDependenciesRequests.size(), 0u);
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/presentation/model/model_import_flow.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCheckBox>

namespace tolvane {
namespace {

// Answers a pick at once with the value set by the test and notes the extensions it was asked for,
// so no system dialog opens. An answer without a value plays a cancelled pick.
class ScriptedFilePicker : public PluginFilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions, QWidget*) override
    {
        asked << extensions;
        co_return answer;
    }
    std::optional<PickedFile> answer;
    QList<QStringList> asked;
};

// The list reply is held, so the loading placeholder can be seen; the reply has no models, so the
// notice for an empty list takes its place.
TEST_F(AnalysisConsolePageTest, ModelListsShimmerWhileTheyLoad)
{
    auto gate = std::make_shared<test::ReplyGate>();
    pa::ListModelsResponse models;
    agent.worker.model.ListModelsReplies.push(UnaryReply<pa::ListModelsResponse>::success(models, gate));
    auto* tab = place(new ModelManagementTab(*container), QSize(1000, 900));
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChild<QWidget*>(QStringLiteral("analysis_model_list_loading")) != nullptr; }));
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->findChild<QWidget*>(QStringLiteral("analysis_spacy_empty")) != nullptr; }));
}

TEST_F(AnalysisConsolePageTest, ImportPicksAFileAndSendsItWithTheActivateChoice)
{
    auto picker = std::make_shared<ScriptedFilePicker>();
    // The child container replaces the file picker alone; imports started through it still reach
    // the same scripted worker.
    ProviderContainer scope(*container, {pluginFilePickerProvider.overrideWithValue(std::shared_ptr<PluginFilePicker>(picker))});
    QWidget* anchor = place(new ModelManagementTab(*container), QSize(1000, 900));
    ASSERT_TRUE(test::pumpUntil([&] { return anchor->findChildren<QWidget*>(QStringLiteral("analysis_spacy_tile")).size() == 3; }));
    struct Case {
        ModelImportTarget target;
        bool activate;
        QStringList extensions;
        const char* title;
    };
    // The model type decides the title and the file extensions offered. Each case also takes the
    // other choice for activating the model, so both values of the flag are seen in a request.
    for (const Case& c : {Case{{QStringLiteral("zh_core_web_sm"), QStringLiteral("Chinese small"), QStringLiteral("zh"), pa::MODEL_TYPE_SPACY},
                              true, {"whl", "tar.gz", "zip"}, "导入模型"},
             Case{{QStringLiteral("lid.176.ftz"), QStringLiteral("Compressed"), QString(), pa::MODEL_TYPE_LANGUAGE_DETECTOR}, false,
                 {"bin", "ftz", "gz"}, "导入 FastText 模型"}}) {
        picker->answer = PickedFile{QStringLiteral("/home/user/models/pack.gz"), QStringLiteral("pack.gz")};
        startModelImport(scope, anchor, c.target);
        ResponsiveDialog* dialog = nullptr;
        // The assignment in the condition is intended: the dialog opens some time after the start,
        // and the pointer stays null until it is found. It is searched from the window, not from
        // the tab.
        ASSERT_TRUE(test::pumpUntil([&] { return (dialog = anchor->window()->findChild<ResponsiveDialog*>(QStringLiteral("analysis_import_dialog"))); }));
        EXPECT_EQ(picker->asked.last(), c.extensions);
        QStringList texts;
        for (auto* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(texts.contains(QStringLiteral("pack.gz")));
        EXPECT_TRUE(texts.contains(c.target.name));
        auto* activate = dialog->findChild<QCheckBox*>(QStringLiteral("analysis_import_activate"));
        // The box starts unchecked in both dialogs, so a model becomes active just when the user
        // asks for it.
        EXPECT_FALSE(activate->isChecked());
        activate->setChecked(c.activate);
        if (c.target.type == pa::MODEL_TYPE_SPACY)
            EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_model_import_dialog.png")));
        // Requests of the earlier case stay recorded, so the wait is for one more than before and
        // not for a fixed number.
        const size_t before = agent.worker.model.ImportModelRequests.size();
        dialog->findChild<QPushButton*>(QStringLiteral("analysis_import_confirm"))->click();
        ASSERT_TRUE(test::pumpUntil([&] { return agent.worker.model.ImportModelRequests.size() == before + 1; }));
        const auto sent = agent.worker.model.ImportModelRequests.last();
        EXPECT_EQ(sent->file_path(), "/home/user/models/pack.gz");
        EXPECT_EQ(sent->model_id(), c.target.modelId.toStdString());
        EXPECT_EQ(sent->language(), c.target.language.toStdString());
        EXPECT_EQ(sent->model_type(), c.target.type);
        EXPECT_EQ(sent->set_active(), c.activate);
        // The dialog has to be gone before the next case, or the search by name would find the old
        // one again.
        ASSERT_TRUE(test::pumpUntil([&] { return !anchor->window()->findChild<ResponsiveDialog*>(QStringLiteral("analysis_import_dialog")); }));
    }

    // A cancelled pick opens nothing and sends nothing.
    picker->answer.reset();
    const size_t sent = agent.worker.model.ImportModelRequests.size();
    // The picker's answer is empty now, so the flow must end before a dialog or a request is made.
    startModelImport(scope, anchor, {QStringLiteral("x"), QStringLiteral("x"), QString(), pa::MODEL_TYPE_SPACY});
    QCoreApplication::processEvents();
    EXPECT_EQ(anchor->window()->findChild<ResponsiveDialog*>(QStringLiteral("analysis_import_dialog")), nullptr);
    EXPECT_EQ(agent.worker.model.ImportModelRequests.size(), sent);
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"

namespace tolvane {
namespace {

// The options filter the reply the card already has: the preview changes with a click, but the
// worker gets no second request.
TEST_F(AnalysisConsolePageTest, ATokenizeSummaryFollowsTheOptionsWithoutACallAndOpensItsPage)
{
    auto* tab = place(new DebugTab(*container), QSize(1100, 1500));
    TokenizeCard* card = tab->tokenizeCard();
    card->input()->editor()->setPlainText(QStringLiteral("我的公园很漂亮"));
    card->run();
    ASSERT_TRUE(test::pumpUntil([&] { return card->report().has_value(); }));
    // Counts the chips afresh on every call, since the summary is replaced and pointers to old
    // chips would not last.
    const auto previewChips = [&] { return card->findChildren<QWidget*>(QStringLiteral("analysis_tokenize_preview_chip")).size(); };
    const qsizetype shown = previewChips();
    ASSERT_EQ(shown, 5);
    QPushButton* stopwords = nullptr;
    // The feature buttons share one object name, so the stopword one is told apart by its text.
    for (auto* chip : card->findChildren<QPushButton*>(QStringLiteral("analysis_tokenize_feature"))) {
        if (chip->text().contains(QStringLiteral("停用词")))
            stopwords = chip;
    }
    ASSERT_TRUE(stopwords);
    // The replaced summary leaves once the event loop is back.
    stopwords->click();
    // Two of the five preview tokens are stopwords, so three chips remain; the second click brings
    // them back to five.
    EXPECT_TRUE(test::pumpUntil([&] { return previewChips() == shown - 2; })) << "的 and 很 leave the preview";
    stopwords->click();
    EXPECT_TRUE(test::pumpUntil([&] { return previewChips() == shown; }));
    EXPECT_EQ(agent.worker.tokenize.TokenizeRequests.size(), 1u);

    card->findChild<QToolButton*>(QStringLiteral("analysis_tokenize_result_open"))->click();
    // The detail page is searched from the window because it opens outside the card.
    auto* page = tab->window()->findChild<DebugDetailPage*>(QStringLiteral("analysis_tokenize_detail"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::pumpUntil([&] { return page->isVisible(); }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_debug_tokenize_page.png")));
}

} // namespace
} // namespace tolvane
