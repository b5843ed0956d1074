// The speech recognition tabs: language badges as a table, the Config tab's list, and the
// Instance tab's counts and its disconnected text.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/asr/asr_tabs.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>

namespace tolvane {
namespace {

namespace asr = brivanta::client::plugins::asr;
namespace common = brivanta::client::common;
using test::UnaryReply;

// Checks the badge text function against a table, then the Config and Instance tabs against a
// scripted worker. The fixture's constructor sets the worker's replies, so they are ready before a
// tab is built and starts loading. Each connected tab is placed under a theme and pumped until its
// loading ends, and only then are its badges, counts and requests read. The last test takes the
// channel away before building the tab.
TEST(ASRBadges, FirstTwoLettersInUpperCase)
{
    // Codes shorter than two letters pass whole, so "x" gives "X" and an empty code gives an empty
    // badge; anything after the second letter is dropped, as in "yue".
    const std::vector<std::pair<QString, QString>> cases{{"zh-CN", "ZH"}, {"yue", "YU"}, {"en", "EN"}, {"x", "X"}, {"", ""}};
    for (const auto& [code, badge] : cases) {
        EXPECT_EQ(asrLanguageBadge(code), badge) << code.toStdString();
    }
}

class ASRTabsTest : public test::PluginSettingsFixture {
protected:
    ASRTabsTest()
    {
        asr::GetSupportedLanguagesResponse languages;
        for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{{"zh", "中文"}, {"yue", "粤语"}}) {
            // The message owns the added entry; the pointer is only for filling it in.
            auto* l = languages.add_languages();
            l->set_language_code(code);
            l->set_display_name(name);
        }
        agent.workers.asr.GetSupportedLanguagesReplies.setFallback(UnaryReply<asr::GetSupportedLanguagesResponse>::success(languages));
        asr::GetASRModelsResponse models;
        models.add_models()->mutable_definition()->set_model_id("small");
        agent.workers.asr.GetModelsReplies.setFallback(UnaryReply<asr::GetASRModelsResponse>::success(models));
    }
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(ASRTabsTest, ConfigAndInstanceShowWhatTheWorkerReports)
{
    auto* config = new ASRConfigTab(*container);
    test::ThemedPlacement placedConfig(config, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return !config->isLoading(); }));
    QStringList badges;
    for (auto* badge : config->findChildren<QLabel*>("asr_language_badge")) {
        badges << badge->text();
    }
    EXPECT_EQ(badges, QStringList({"ZH", "YU"}));

    auto* instance = new ASRInstanceTab(*container);
    test::ThemedPlacement placedInstance(instance, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return !instance->isLoading(); }));
    EXPECT_EQ(instance->modelCount(), 1u);
    EXPECT_EQ(instance->languageCount(), 2u);
    EXPECT_FALSE(instance->error());
    // Counted after both tabs have loaded, so a second model request from either of them would
    // fail here.
    EXPECT_EQ(agent.workers.asr.GetModelsRequests.size(), 1u);
}

TEST_F(ASRTabsTest, InstanceWithoutAWorkerSaysSo)
{
    // Read before the signal is emitted, because a Qt signal reaches only the receivers connected
    // at that moment.
    container->read(asrChannelProvider);
    emit manager.channelStream(common::WORKER_TYPE_ASR)->channelChanged(nullptr);
    auto* instance = new ASRInstanceTab(*container);
    test::ThemedPlacement placed(instance, theme);
    // The expected error is the translation key itself, present without pumping, and no request
    // may have gone out.
    EXPECT_EQ(instance->error(), QString("plugin_manager.plugin_disconnected"));
    EXPECT_EQ(agent.workers.asr.GetModelsRequests.size(), 0u);
}

} // namespace
} // namespace tolvane
