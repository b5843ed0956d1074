// The speech synthesis page's Config and Instance tabs against the scripted worker (counts, the
// disconnected view, polling at the chosen interval on the fake clock), and screenshots of the
// page's four tabs (zh).

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/frame/polled_instance_tab.h"
#include "features/plugin_settings/plugin_settings_pages.h"
#include "features/plugin_settings/tts/tts_config_tab.h"
#include "features/plugin_settings/tts/tts_debug_tab.h"
#include "features/plugin_settings/tts/tts_instance_kind.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QTabBar>

namespace tolvane {
namespace {

namespace tts = brivanta::client::plugins::tts;
namespace common = brivanta::client::common;
using test::UnaryReply;

// Places the page's tabs in a themed window and reads the labels they show, found by object name
// through texts. The constructor sets fallback replies rather than queued ones, so the worker
// gives the same answer however often a tab asks, which polling and the four-tab run rely on. A
// worker that goes away is played by emitting a null channel on the manager's stream. The interval
// test moves a fake clock by hand, while replies still arrive through the event loop and are
// awaited with pumpUntil.
class TTSPageTest : public test::PluginSettingsFixture {
protected:
    TTSPageTest()
    {
        tts::GetModelsResponse models;
        for (auto [id, name, type, streaming] : std::vector<std::tuple<const char*, const char*, tts::TTSModelType, bool>>{
                 {"cv-1.7b", "自定义音色 1.7B", tts::TTS_MODEL_TYPE_CUSTOM_VOICE, true},
                 {"vd-1.7b", "音色设计 1.7B", tts::TTS_MODEL_TYPE_VOICE_DESIGN, false}}) {
            auto* model = models.add_models();
            model->mutable_definition()->set_model_id(id);
            model->mutable_definition()->set_display_name(name);
            model->mutable_definition()->set_parameter_size_label("1.7B");
            model->set_model_type(type);
            model->set_supports_streaming(streaming);
        }
        agent.workers.tts.GetModelsReplies.setFallback(UnaryReply<tts::GetModelsResponse>::success(models));
        tts::GetVoicesResponse voices;
        for (auto [id, name] : std::vector<std::pair<const char*, const char*>>{{"vivian", "Vivian"}, {"ryan", "Ryan"}, {"mei", "小梅"}}) {
            auto* voice = voices.add_voices();
            voice->set_voice_id(id);
            voice->set_name(name);
        }
        agent.workers.tts.GetVoicesReplies.setFallback(UnaryReply<tts::GetVoicesResponse>::success(voices));
        // Left empty on purpose, so the Config tab has one section with nothing to list.
        agent.workers.tts.GetSupportedEmotionsReplies.setFallback(
            UnaryReply<tts::GetSupportedEmotionsResponse>::success({}));
        tts::GetSupportedLanguagesResponse languages;
        for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{{"zh-CN", "中文"}, {"en-US", "English"}}) {
            auto* language = languages.add_languages();
            language->set_language_code(code);
            language->set_display_name(name);
        }
        agent.workers.tts.GetSupportedLanguagesReplies.setFallback(
            UnaryReply<tts::GetSupportedLanguagesResponse>::success(languages));
    }

    // Collects from two label classes, QLabels first and ElidedLabels after them. Comparisons with
    // a whole list depend on that order.
    template <class Tab>
    static QStringList texts(Tab* tab, const char* key)
    {
        QStringList found;
        for (auto* label : tab->template findChildren<QLabel*>(key)) {
            found << label->text();
        }
        for (auto* label : tab->template findChildren<ElidedLabel*>(key)) {
            found << label->text();
        }
        return found;
    }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(TTSPageTest, ConfigListsWhatTheWorkerOffers)
{
    auto* tab = new TTSConfigTab(*container);
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(tab->voices().size(), 3u);
    // Exactly one empty note: models, voices and languages all have entries, only the emotions
    // have none.
    EXPECT_EQ(texts(tab, "tts_config_empty"), QStringList({"暂无情感信息"}));
    EXPECT_EQ(agent.workers.tts.GetSupportedEmotionsRequests.size(), 1u);
}

TEST_F(TTSPageTest, InstancePollsAtTheChosenInterval)
{
    test::allowShownData({QStringLiteral("自定义音色")});
    // Set up before the tab is created, so that the tab's polling runs on this clock from its
    // first interval.
    ScopedFakeClock clock;
    auto* tab = new PolledInstanceTab(*container, ttsInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    // Waits for the first load, which already counts as refresh number 1 below.
    ASSERT_TRUE(test::pumpUntil([&] { return tab->snapshot().models.size() == 2; }));
    EXPECT_EQ(tab->intervalSeconds(), 5);
    EXPECT_EQ(texts(tab, "plugin_instance_count"), QStringList({"2 个", "3 个"}));
    EXPECT_TRUE(texts(tab, "plugin_instance_model").contains("音色设计 1.7B"));

    clock.advance(4000);
    // Changing the interval starts the wait anew. The change comes at 4000 ms, so the next refresh
    // is due at 14000: at 13999 the count is still 1, one millisecond later it is 2. Keeping the
    // old deadline would have refreshed at 5000, and counting the new interval from the start
    // would have done so at 10000.
    tab->setIntervalSeconds(10);
    clock.advance(9999);
    EXPECT_EQ(tab->refreshes(), 1);
    clock.advance(1);
    EXPECT_EQ(tab->refreshes(), 2);
    // The refresh count rises as the clock moves, but the request to the worker needs the event
    // loop, hence the wait.
    ASSERT_TRUE(test::pumpUntil([&] { return agent.workers.tts.GetModelsRequests.size() == 2; }));

    // The worker stops: the lists stay on screen.
    emit manager.channelStream(common::WORKER_TYPE_TTS)->channelChanged(nullptr);
    // Called directly instead of advancing the clock by another ten seconds.
    tab->refresh();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->error().has_value(); }));
    EXPECT_EQ(*tab->error(), "Plugin disconnected");
    // The error is recorded but its view stays away, because an earlier snapshot is there to show.
    // The next test has no such snapshot and gets the view.
    EXPECT_TRUE(texts(tab, "plugin_instance_error").isEmpty());
}

TEST_F(TTSPageTest, InstanceWithoutAWorkerShowsTheErrorView)
{
    // Read for its effect, with the value dropped: the provider has to exist before the signal
    // below, since Qt does not repeat a signal for listeners that connect later.
    container->read(ttsChannelProvider);
    emit manager.channelStream(common::WORKER_TYPE_TTS)->channelChanged(nullptr);
    auto* tab = new PolledInstanceTab(*container, ttsInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->error().has_value(); }));
    EXPECT_EQ(texts(tab, "plugin_instance_error"), QStringList({"Plugin disconnected"}));
}

TEST_F(TTSPageTest, ScreenshotsOfEveryTab)
{
    test::allowShownData({QStringLiteral("自定义音色")});
    // Set before the page is built, so its texts are made from the Chinese table. Loading is a
    // task, and waitForTask runs it to its end here.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    InstalledPlugin plugin;
    plugin.info.pluginId = QStringLiteral("tts-local");
    plugin.info.name = QStringLiteral("本地语音合成");
    plugin.info.workerType = common::WORKER_TYPE_TTS;
    plugin.status = PluginRunStatus::connected;
    PluginSettingsFrame* page = makeKindSettingsPage(*container, plugin, {true, true});
    test::ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(900, 1100);
    // Used only for the file names and indexed by tab position, so the list must have the same
    // order as the tab bar and at least as many entries as it has tabs.
    const QStringList names{"debug", "config", "instance", "model"};
    for (int i = 0; i < page->tabBar()->count(); ++i) {
        // The tab is selected before its view is fetched and waited for, so each picture shows the
        // current tab.
        page->tabBar()->setCurrentIndex(i);
        QWidget* view = page->tabView(i);
        // Each kind of tab has its own sign of being loaded: a flag for debug and config, a
        // non-empty model list for instance. A view of another kind counts as ready at once.
        ASSERT_TRUE(test::pumpUntil([view] {
            if (auto* debug = qobject_cast<TTSDebugTab*>(view)) {
                return !debug->isLoading();
            }
            if (auto* config = qobject_cast<TTSConfigTab*>(view)) {
                return !config->isLoading();
            }
            if (auto* instance = qobject_cast<PolledInstanceTab*>(view)) {
                return !instance->snapshot().models.empty();
            }
            return true;
        }));
        // Lets layout and paint events still pending after the load run before the picture is
        // taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("plugin_tts_%1_zh.png").arg(names[i])));
    }
    // The table was set through a free function and not on the page, so it is taken back here for
    // the tests that follow.
    setEffectiveTranslationTable(nullptr);
}

} // namespace
} // namespace tolvane
