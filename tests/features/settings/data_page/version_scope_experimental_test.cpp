// The scope page's experimental switch reads and writes the node agent's
// "experimental_features_enabled" through the shared developer settings.

#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/settings/data_page/scope/version_scope_and_data_page.h"
#include "features/settings/developer/state/developer_settings.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_switch.h"
#include "testing/fake_node_agent/pump_until.h"

#include "stored_settings.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::StoredSettings;

// Runs the page on settings held in memory. Each test creates the page itself, after the store has
// been prepared, so the first load already sees the right values.
class VersionScopeExperimental : public ::testing::Test {
protected:
    AppSwitch* toggle() const
    {
        return page->findChild<AppSwitch*>(QStringLiteral("version_scope_experimental_switch"));
    }
    // Waits for the provider to finish loading and then for the switch to accept clicks. A failed
    // ASSERT leaves only this helper, not the test.
    void settle()
    {
        ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(experimentalFeaturesProvider).state().isLoading(); }));
        ASSERT_TRUE(test::pumpUntil([&] { return toggle() && toggle()->isEnabled(); }));
    }

    // The order of these members matters: the page is destroyed first, then the container, and
    // last the store, which the container knows only by a raw pointer.
    StoredSettings settings;
    ProviderContainer scope{{userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings))}};
    std::unique_ptr<VersionScopeAndDataPage> page;
};

TEST_F(VersionScopeExperimental, TheSwitchShowsTheStoredFlagAndStoresAChange)
{
    settings.values[kExperimentalFeaturesSettingKey] = QStringLiteral("true");
    page = std::make_unique<VersionScopeAndDataPage>(scope);
    settle();
    EXPECT_TRUE(toggle()->isChecked());

    toggle()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return settings.values[kExperimentalFeaturesSettingKey] == QStringLiteral("false"); }));
    // The store can hold the new value before the provider and the switch have caught up, so both
    // are waited for again.
    settle();
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_FALSE(settingFlagOn(scope.read(experimentalFeaturesProvider).state()));
}

TEST_F(VersionScopeExperimental, ARefusedChangeWarnsAndKeepsTheStoredValue)
{
    // Only writes are refused. Reads still work, and with nothing stored the switch starts off.
    settings.refuse = true;
    page = std::make_unique<VersionScopeAndDataPage>(scope);
    settle();
    EXPECT_FALSE(toggle()->isChecked());
    const int readsBefore = settings.reads;

    toggle()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->message, QStringLiteral("settings.scope.experimental.save_failed"));
    settle();
    // A higher count shows that the flag was read from the store again after the refusal, not just
    // that the switch flipped back.
    EXPECT_GT(settings.reads, readsBefore);
    EXPECT_FALSE(toggle()->isChecked());
}

} // namespace
} // namespace tolvane
