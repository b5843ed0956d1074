// The settings page in the app, a choice made in its appearance drop-downs as a user makes it: by
// the keyboard (Space opens the list, the arrows and Return take the item) and by the mouse (a
// click opens it, a click takes the item). The app switches its language, its theme mode or its
// family at once; the page sets its texts and looks where they stand: no widget of it is
// destroyed or built, it stays scrolled where it was, and the focus stays on the drop-down.

#include "routed_app.h"

#include "features/settings/hub/settings_page.h"

#include "core/i18n/i18n_providers.h"
#include "core/settings_rows/settings_tile.h"
#include "core/i18n/i18n_service.h"
#include "core/theme/theme_providers.h"

#include "testing/dialog_keys/drop_down_choice.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tolvane::test {
namespace {

using SettingsSwitchesInPlace = RoutedApp;

TEST_F(SettingsSwitchesInPlace, AChoiceOfLanguageOrThemeKeepsEveryWidgetOfThePageAndTheFocus)
{
    using By = ChoiceBy;
    const struct {
        const char* key;
        int value;
        By by;
    } choices[] = {
        {"settings_language_dropdown", int(Language::LANGUAGE_EN_US), By::keyboard},
        {"settings_theme_mode_dropdown", int(ThemeMode::dark), By::mouse},
        {"settings_language_dropdown", int(Language::LANGUAGE_ZH_CN), By::mouse},
        {"settings_theme_mode_dropdown", int(ThemeMode::light), By::keyboard},
        {"settings_theme_family_dropdown", int(AppThemeFamily::aiCore), By::mouse},
        {"settings_theme_family_dropdown", int(AppThemeFamily::minimal), By::keyboard},
        {"settings_language_dropdown", int(Language::LANGUAGE_EN_US), By::mouse},
    };
    clickSidebar("/settings");
    settle();
    QWidget* shown = shownPage();
    ASSERT_NE(shown, nullptr);
    auto* page = qobject_cast<SettingsPage*>(shown) ? qobject_cast<SettingsPage*>(shown) : shown->findChild<SettingsPage*>();
    ASSERT_NE(page, nullptr);
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* window = page->window();
    // The AI-core preview is built the first time its family is shown, and kept from then on.
    scope().read(themeFamilyProvider).set(AppThemeFamily::aiCore);
    settle();
    scope().read(themeFamilyProvider).set(AppThemeFamily::minimal);
    settle();

    const WidgetsDestroyed destroyed(page);
    for (const auto& choice : choices) {
        SCOPED_TRACE(std::string(choice.key) + (choice.by == By::keyboard ? " by the keyboard" : " by the mouse"));
        auto* dropdown = page->findChild<QComboBox*>(QString::fromLatin1(choice.key));
        ASSERT_NE(dropdown, nullptr);
        scroll->ensureWidgetVisible(dropdown);
        // The offscreen platform hands the activation to a closed list a moment later.
        QApplication::setActiveWindow(window);
        settle();
        const int scrolled = scroll->verticalScrollBar()->value();
        const int item = dropdown->findData(choice.value);
        ASSERT_GE(item, 0);
        ASSERT_EQ(chooseInDropDown(dropdown, item, choice.by), QString());
        if (QLatin1String(choice.key) == QLatin1String("settings_language_dropdown")) {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const I18nServicePtr table = scope().read(effectiveI18nProvider);
                return table && int(table->language()) == choice.value;
            })) << "the app switched to the language chosen";
        }
        settle();
        // A drop-down built again would leave `dropdown` pointing at the one let go of.
        ASSERT_EQ(page->findChild<QComboBox*>(QString::fromLatin1(choice.key)), dropdown) << destroyed.names();
        EXPECT_EQ(dropdown->currentData(), QVariant(choice.value));
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(window->focusWidget(), dropdown);
        EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    }
    EXPECT_EQ(destroyed.builtSince(), 0);
    EXPECT_EQ(shownPage(), shown) << "the settings page is the one in front";
    EXPECT_EQ(scope().read(themeModeProvider).state(), ThemeMode::light);
    // In English but for the data it shows: the account's name and initial and this device's name.
    QStringList chinese = chineseTextsShown(page);
    for (const char* data : {"settings_account_name", "settings_account_initial"}) {
        chinese.removeAll(page->findChild<QLabel*>(QString::fromLatin1(data))->text());
    }
    chinese.removeAll(page->findChild<SettingsTile*>(QStringLiteral("network_local_name"))->subtitleLabel()->text());
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace tolvane::test
