// The settings hub sets what changes in place: a choice of theme or language by the keyboard or
// the mouse, each state it watches, a change while the page is out of sight and a switch whose value
// is read again destroy no widget of the page, build none twice and leave the focus where it was.

#include "settings_hub_fixture.h"

#include "testing/dialog_keys/drop_down_choice.h"
#include "testing/event_count/widgets_destroyed.h"

namespace tolvane::hub_test {
namespace {

// A switch turned by the keyboard cannot be turned again while its value is read back: meanwhile
// the focus waits on its row (Space there does nothing, and the page does not scroll to the next
// control), and it is on the switch again once the value is read.
TEST_F(SettingsPageTest, ASwitchWhoseValueIsReadAgainKeepsTheKeyboardFocus)
{
    open();
    placed->view()->window()->resize(900, 600);
    QApplication::setActiveWindow(placed->view()->window());
    settle();
    auto* scroll = placed->view()->findChild<QScrollArea*>();
    for (const char* key : {"settings_developer_mode_switch", "settings_experimental_features_switch"}) {
        SCOPED_TRACE(key);
        AppSwitch* control = switchOf(key);
        ASSERT_NE(control, nullptr);
        scroll->ensureWidgetVisible(control);
        control->setFocus(Qt::TabFocusReason);
        settle();
        const int scrolled = scroll->verticalScrollBar()->value();
        settings.holdReads = true;
        QTest::keyClick(control, Qt::Key_Space);
        settle();
        ASSERT_TRUE(settings.finishRead) << "the value is read again";
        EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(control->window()->focusWidget(), find<SettingsSwitchRow>(key));
        QTest::keyClick(control->window()->focusWidget(), Qt::Key_Space);
        EXPECT_EQ(settings.writes.size(), key == std::string("settings_developer_mode_switch") ? 1 : 2);
        settings.holdReads = false;
        std::exchange(settings.finishRead, nullptr)();
        settle();
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(control->isChecked());
        EXPECT_EQ(control->window()->focusWidget(), control);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
    }
}

// A choice in one of the appearance drop-downs, by the keyboard (Space opens the list, the arrows
// and Return take the item) or by the mouse (a click opens it, a click takes the item), changes
// the page in place: the language as the app switches it, its texts set again where they stand.
// Each time the page stays where it was, the focus stays on the drop-down, which shows the choice,
// and no widget of the page is destroyed or built.
TEST_F(SettingsPageTest, AChoiceOfThemeOrLanguageKeepsEveryWidgetThePageAndTheFocusWhereTheyWere)
{
    using By = test::ChoiceBy;
    const struct {
        const char* key;
        int value;
        By by;
    } choices[] = {
        {"settings_theme_mode_dropdown", int(ThemeMode::dark), By::keyboard},
        {"settings_theme_mode_dropdown", int(ThemeMode::light), By::mouse},
        {"settings_language_dropdown", int(brivanta::common::LANGUAGE_EN_US), By::keyboard},
        {"settings_language_dropdown", int(brivanta::common::LANGUAGE_ZH_CN), By::mouse},
        {"settings_language_dropdown", int(brivanta::common::LANGUAGE_EN_US), By::mouse},
        {"settings_theme_family_dropdown", int(AppThemeFamily::aiCore), By::keyboard},
        {"settings_theme_family_dropdown", int(AppThemeFamily::minimal), By::mouse},
    };
    signIn(QStringLiteral("Lin Qiao"));
    SettingsPage* page = open();
    // As the app does on a switch of language: the new table, then every text set again.
    const Subscription tables = container.listen(effectiveI18nProvider, page, [this] {
        setEffectiveTranslationTable(container.read(effectiveI18nProvider));
        retranslateWidgets(QApplication::allWidgets());
    });
    placed->view()->window()->resize(900, 600);
    QApplication::setActiveWindow(placed->view()->window());
    settle();
    auto* scroll = placed->view()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The AI-core preview is built the first time its family is chosen, and kept.
    find<QComboBox>("settings_theme_family_dropdown")->activated(int(AppThemeFamily::aiCore));
    settle();
    find<QComboBox>("settings_theme_family_dropdown")->activated(int(AppThemeFamily::minimal));
    settle();
    const test::WidgetsDestroyed destroyed(page);
    for (const auto& choice : choices) {
        SCOPED_TRACE(std::string(choice.key) + (choice.by == By::keyboard ? " by the keyboard" : " by the mouse"));
        auto* dropdown = find<QComboBox>(choice.key);
        ASSERT_NE(dropdown, nullptr);
        scroll->ensureWidgetVisible(dropdown);
        settle();
        const int before = scroll->verticalScrollBar()->value();
        ASSERT_GT(before, 0) << "the appearance rows lie below the first screen";
        const int item = dropdown->findData(choice.value);
        ASSERT_GE(item, 0);
        // The offscreen platform hands the activation to the closed list a moment later.
        QApplication::setActiveWindow(placed->view()->window());
        ASSERT_EQ(test::chooseInDropDown(dropdown, item, choice.by), QString());
        if (dropdown == find<QComboBox>("settings_language_dropdown")) {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const I18nServicePtr table = container.read(effectiveI18nProvider);
                return table && int(table->language()) == choice.value;
            })) << "the table of the language chosen is in force";
        }
        settle();
        EXPECT_EQ(find<QComboBox>(choice.key), dropdown);
        EXPECT_EQ(dropdown->currentData(), QVariant(choice.value));
        EXPECT_EQ(scroll->verticalScrollBar()->value(), before);
        EXPECT_EQ(dropdown->window()->focusWidget(), dropdown);
    }
    EXPECT_EQ(container.read(languageProvider).state(), brivanta::common::LANGUAGE_EN_US) << "the language was chosen";
    EXPECT_EQ(container.read(themeModeProvider).state(), ThemeMode::light);
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
    EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "the texts follow the language";
}

// Every state the hub watches sets its rows in place: signing in shows the account's rows (built
// the first time), signing out the sign-in row again, and each other change shows in the row
// that reads it. Nothing of the page is destroyed, and a second round of the same changes builds
// nothing more.
TEST_F(SettingsPageTest, EachWatchedChangeSetsItsRowsInPlace)
{
    auth->status = AuthStatus{};
    container.read(authStatusProvider).reload();
    settle();
    SettingsPage* page = open();
    const test::WidgetsDestroyed destroyed(page);
    brivanta::facade::support::SupportCase waiting;
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    } changes[] = {
        {"signed in", [&] { signIn(QStringLiteral("lin")); },
            [&] {
                EXPECT_EQ(labelText("settings_account_initial"), "L");
                EXPECT_NE(shown("settings_logout"), nullptr);
                EXPECT_NE(shown("settings_account_points"), nullptr);
                EXPECT_EQ(shown("settings_login_entry"), nullptr);
                EXPECT_EQ(shown("settings_account_subtitle"), nullptr);
                EXPECT_NE(find("voice_lan_consent_panel"), nullptr);
            }},
        {"developer mode on", [&] { toggle("settings_developer_mode_switch"); },
            [&] {
                EXPECT_TRUE(switchOf("settings_developer_mode_switch")->isChecked());
                EXPECT_NE(shown("settings_developer_analysis_policy"), nullptr);
            }},
        {"experimental features on", [&] { toggle("settings_experimental_features_switch"); },
            [&] {
                EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
                    tr(QStringLiteral("settings.ai.mcp.desc.experimental")));
            }},
        {"support cases", [&] { container.read(supportInboxProvider).updateFromCases({waiting}, {waiting}); },
            [&] { EXPECT_EQ(labelText("settings_support_count"), "2"); }},
        {"theme family", [&] { container.read(themeFamilyProvider).set(AppThemeFamily::aiCore); },
            [&] {
                EXPECT_NE(shown("settings_ai_core_preview"), nullptr);
                EXPECT_EQ(find<QComboBox>("settings_theme_family_dropdown")->currentData(), int(AppThemeFamily::aiCore));
            }},
        {"theme mode", [&] { container.read(themeModeProvider).set(ThemeMode::dark); },
            [&] { EXPECT_EQ(find<QComboBox>("settings_theme_mode_dropdown")->currentData(), int(ThemeMode::dark)); }},
        {"language", [&] { testing::waitForTask(container.read(languageProvider).set(brivanta::common::LANGUAGE_ZH_TW)); },
            [&] {
                EXPECT_EQ(find<QComboBox>("settings_language_dropdown")->currentData(), int(brivanta::common::LANGUAGE_ZH_TW));
            }},
        {"signed out", [&] {
                auth->status = AuthStatus{};
                container.read(authStatusProvider).reload();
            },
            [&] {
                EXPECT_EQ(labelText("settings_account_initial"), "G");
                EXPECT_NE(shown("settings_login_entry"), nullptr);
                EXPECT_NE(shown("settings_account_subtitle"), nullptr);
                EXPECT_EQ(shown("settings_logout"), nullptr);
                EXPECT_EQ(shown("settings_account_points"), nullptr);
                EXPECT_EQ(shown("voice_lan_consent_panel"), nullptr);
            }},
        {"developer mode off", [&] { toggle("settings_developer_mode_switch"); },
            [&] { EXPECT_EQ(shown("settings_developer_analysis_policy"), nullptr); }},
        {"experimental features off", [&] { toggle("settings_experimental_features_switch"); },
            [&] {
                EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
                    tr(QStringLiteral("settings.ai.mcp.desc")));
            }},
        {"no support cases", [&] { container.read(supportInboxProvider).clear(); },
            [&] { EXPECT_EQ(shown("settings_support_badge"), nullptr); }},
        {"theme family back", [&] { container.read(themeFamilyProvider).set(AppThemeFamily::minimal); },
            [&] { EXPECT_EQ(shown("settings_ai_core_preview"), nullptr); }},
    };
    const auto round = [&](int number) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.name) + " in round " + std::to_string(number));
            change.change();
            settle();
            change.check();
        }
    };
    round(1);
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_GT(destroyed.builtSince(), 0) << "the account's rows are built when first signed in";
    // Every part is built now: the second round keeps all of them, those built in the first too.
    const test::WidgetsDestroyed again(page);
    round(2);
    EXPECT_EQ(again.count(), 0) << again.names();
    EXPECT_EQ(again.builtSince(), 0) << "a state's rows were built twice";
}

// A page kept behind the one in front follows what its rows show while out of sight, as it does in
// sight: the values are set where they stand, and nothing is built or destroyed for it.
TEST_F(SettingsPageTest, APageOutOfSightSetsWhatChangedInPlace)
{
    SettingsPage* page = open();
    auto* content = find("settings_list_content");
    ASSERT_NE(content, nullptr);
    test::EventCount placed(content, QEvent::ChildAdded, [](const QEvent& event) {
        return static_cast<const QChildEvent&>(event).child()->isWidgetType();
    });
    const test::WidgetsDestroyed destroyed(page);

    page->hide();
    brivanta::facade::support::SupportCase waiting;
    SupportInboxNotifier& inbox = container.read(supportInboxProvider);
    inbox.updateFromCases({waiting}, {});
    inbox.updateFromCases({waiting, waiting}, {});
    inbox.updateFromCases({waiting, waiting}, {waiting});
    settle();
    page->show();
    settle();
    EXPECT_EQ(labelText("settings_support_count"), "3");
    EXPECT_NE(shown("settings_support_badge"), nullptr);

    inbox.clear();
    settle();
    EXPECT_EQ(shown("settings_support_badge"), nullptr);
    EXPECT_EQ(placed.count, 0) << "a section was built again";
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
}

}  // namespace
}  // namespace tolvane::hub_test
