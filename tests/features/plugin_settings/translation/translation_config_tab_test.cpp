// The translation Config tab against the scripted worker: the count of the whole list, the
// search over names and codes, and a failed refresh that keeps the earlier languages.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/translation/translation_config_tab.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>

namespace tolvane {
namespace {

namespace tp = brivanta::client::plugins::translation;
using test::UnaryReply;

class TranslationConfigTabTest : public test::PluginSettingsFixture {};

// The two replies are used in the order pushed: the success answers the load that the new tab
// starts, the UNAVAILABLE status answers the later `loadConfig()`.
TEST_F(TranslationConfigTabTest, ListsSearchesAndKeepsTheListOnFailure)
{
    tp::GetTranslationLanguagesResponse languages;
    for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"eng_Latn", "English"}, {"zho_Hans", "Chinese (Simplified)"}, {"fra_Latn", "French"}}) {
        auto* l = languages.add_languages();
        l->set_language_code(code);
        l->set_name(name);
    }
    agent.workers.translation.GetSupportedLanguagesReplies.push(
        UnaryReply<tp::GetTranslationLanguagesResponse>::success(languages));
    agent.workers.translation.GetSupportedLanguagesReplies.push(
        UnaryReply<tp::GetTranslationLanguagesResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    auto* tab = new TranslationConfigTab(*container);
    test::ThemedPlacement placed(tab, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(tab->shownCodes(), QStringList({"eng_Latn", "zho_Hans", "fra_Latn"}));
    // A badge shows the code's part before the underscore in capitals: "eng_Latn" gives "ENG".
    QStringList badges;
    for (auto* badge : tab->findChildren<QLabel*>("translation_language_badge")) {
        badges << badge->text();
    }
    EXPECT_EQ(badges, QStringList({"ENG", "ZHO", "FRA"}));

    // The search ignores case and matches codes: "LATN" finds "eng_Latn" and "fra_Latn", though
    // neither name contains it. The title still counts 3, the whole list, while two rows are
    // shown.
    tab->setSearch(QStringLiteral("LATN"));
    EXPECT_EQ(tab->shownCodes(), QStringList({"eng_Latn", "fra_Latn"}));
    EXPECT_EQ(tab->findChild<QLabel*>("translation_config_title")->text(), "支持的语言 (3)");

    // The search is cleared before the reload, since with "LATN" still set a kept list would show
    // 2 codes, not 3.
    tab->setSearch(QString());
    tab->loadConfig();
    // This wait relies on `loadConfig()` raising the loading flag before it returns; otherwise it
    // would end before the failure arrives.
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(tab->shownCodes().size(), 3);
}

} // namespace
} // namespace tolvane
