// The settings hub offscreen, with the client runtime, the user settings and the account scripted:
// what each section shows and opens, the background-service switch, the routes its rows open, and
// screenshots in both languages.

#include "settings_hub_fixture.h"

namespace tolvane::hub_test {
namespace {

TEST_F(SettingsPageTest, SignedOutShowsTheGuestHeaderAndOnlyTheSignInRows)
{
    // Scripted explicitly, so the test does not rest on the status the auth service starts with.
    auth->status = AuthStatus{};
    container.read(authStatusProvider).reload();
    settle();
    open();
    EXPECT_EQ(labelText("settings_account_initial"), "G");
    EXPECT_EQ(labelText("settings_account_name"), "");
    EXPECT_NE(shown("settings_login_entry"), nullptr);
    EXPECT_NE(shown("settings_account_subtitle"), nullptr);
    EXPECT_EQ(shown("settings_logout"), nullptr);
    EXPECT_EQ(shown("settings_account_points"), nullptr);
    // `shown` gives null both for a row that is hidden and for one that was never built, so these
    // checks hold in either case.
    EXPECT_EQ(shown("voice_lan_consent_panel"), nullptr);
    EXPECT_EQ(shown("settings_developer_analysis_policy"), nullptr);

    // The tap reaches the scripted `showLogin`, which counts the call instead of opening a dialog.
    find<SettingsTile>("settings_login_entry")->tap();
    settle();
    EXPECT_EQ(logins, 1);
}

TEST_F(SettingsPageTest, SignedInHeaderShowsTheNameInitialAndPoints)
{
    // Signed in before the page exists, so this covers the rows as first built; the change on an
    // open page is a separate path.
    signIn(QStringLiteral("lin"));
    open();
    // The initial is the first letter in upper case: "lin" gives "L".
    EXPECT_EQ(labelText("settings_account_initial"), "L");
    EXPECT_EQ(labelText("settings_account_name"), "lin");
    // No balance is loaded in this scope.
    EXPECT_EQ(labelText("settings_account_points"), QStringLiteral("— 积分"));
    EXPECT_NE(shown("settings_account_points"), nullptr);
    EXPECT_EQ(shown("settings_account_subtitle"), nullptr);
    EXPECT_NE(shown("settings_logout"), nullptr);
    EXPECT_EQ(shown("settings_login_entry"), nullptr);
    // Looked up with `find`, not `shown`: the panel has to be built, but whether it is visible is
    // left open.
    EXPECT_NE(find("voice_lan_consent_panel"), nullptr);
}

TEST_F(SettingsPageTest, DeveloperAndExperimentalSwitchesReachTheUserSettings)
{
    open();
    // The subtitle before the switch is turned, to show that the later text comes from the change.
    EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
        tr(QStringLiteral("settings.ai.mcp.desc")));
    toggle("settings_experimental_features_switch");
    // Exactly one write also shows that opening the page writes nothing by itself. It is an ASSERT
    // because the next line indexes the list.
    ASSERT_EQ(settings.writes.size(), 1);
    EXPECT_EQ(settings.writes[0], qMakePair(QStringLiteral("experimental_features_enabled"), QStringLiteral("true")));
    EXPECT_TRUE(switchOf("settings_experimental_features_switch")->isChecked());
    EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
        tr(QStringLiteral("settings.ai.mcp.desc.experimental")));

    toggle("settings_developer_mode_switch");
    EXPECT_EQ(settings.writes.last(), qMakePair(QStringLiteral("developer_mode_enabled"), QStringLiteral("true")));
    ASSERT_NE(shown("settings_developer_analysis_policy"), nullptr) << "the analysis row appears after the re-read";

    // A refused write tells the user and shows what the node agent still holds.
    settings.refuse = true;
    // The mode is on, so this click asks for "false". The write is recorded but refused, `values`
    // keeps "true", and the switch ends up checked again.
    toggle("settings_developer_mode_switch");
    // Must stop the test when empty, as the next line dereferences the optional.
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.developer.mode.local_only")));
    EXPECT_TRUE(switchOf("settings_developer_mode_switch")->isChecked());
    toggle("settings_experimental_features_switch");
    // Differs from the message of the refused developer mode, so it also proves that this second
    // refusal gave feedback of its own.
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.experimental.save_failed")));
}

TEST_F(SettingsPageTest, BackgroundServiceChangesOnceAtATimeAndAFailureKeepsTheOldMode)
{
    SettingsPage* page = open();
    EXPECT_TRUE(switchOf("settings_background_service_switch")->isChecked());
    EXPECT_TRUE(labelText("settings_ui_version") == "1.0.11");
    // Only the end is compared, because the label in front of the scripted version is translated.
    EXPECT_TRUE(find<SettingsTile>("settings_check_update")->subtitleLabel()->text().endsWith(": 2.3.4"));

    // Returns with the change still suspended in `Hold`, which is what makes the busy state below
    // observable.
    toggle("settings_background_service_switch");
    EXPECT_TRUE(page->busy());
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isEnabled());
    // Called directly, because `toggle` refuses a disabled switch and a click on it would do
    // nothing.
    page->setBackgroundServiceMode(false);  // a second change while busy starts nothing
    // The count rises before the wait, so a second change would already show as 2 here.
    EXPECT_EQ(background.changes, 1);
    // Resumes the change: `enabled` goes from true to false, and the page then leaves its busy
    // state.
    background.finish();
    settle();
    EXPECT_FALSE(page->busy());
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isChecked());
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.about.background_service.disabled")));

    // The mode is now off, so the next click asks for on. The scripted exception comes only after
    // `finish`, and the mode stays off.
    background.fail = true;
    // This also needs the switch to be enabled again after the first change, since `toggle`
    // asserts it. The new wait puts a fresh function into `background.finish`.
    toggle("settings_background_service_switch");
    background.finish();
    settle();
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.about.background_service.failed")));
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isChecked());
    // A failure must release the switch too, or the user could not try again.
    EXPECT_TRUE(switchOf("settings_background_service_switch")->isEnabled());
}

TEST_F(SettingsPageTest, ThemeRowsSetTheChoiceAndTheAiCoreFamilyShowsItsPreview)
{
    open();
    EXPECT_EQ(shown("settings_ai_core_preview"), nullptr);
    auto* family = find<QComboBox>("settings_theme_family_dropdown");
    ASSERT_NE(family, nullptr);
    // Emits the signal a user's choice would emit, without opening the list. `activated` carries
    // the item's index, so the enum value is first turned into one with `findData`.
    family->activated(family->findData(int(AppThemeFamily::aiCore)));
    settle();
    EXPECT_EQ(container.read(themeFamilyProvider).state(), AppThemeFamily::aiCore);
    // The choice is stored by name, not by number, so this text has to stay readable by whatever
    // loads the preference.
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.family")), std::optional<QString>("aiCore"));
    // The type is checked along with the key: a plain widget of that name would not be found.
    EXPECT_NE(shown<AiCoreThemePreview>("settings_ai_core_preview"), nullptr);
    family->activated(family->findData(int(AppThemeFamily::minimal)));
    settle();
    EXPECT_EQ(shown("settings_ai_core_preview"), nullptr);

    auto* mode = find<QComboBox>("settings_theme_mode_dropdown");
    mode->activated(mode->findData(int(ThemeMode::dark)));
    settle();
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.mode")), std::optional<QString>("dark"));
}

// A change of mode changes no row of the appearance section: chosen in its drop-down or set
// elsewhere, the same drop-down shows it, and nothing in the section is built again.
TEST_F(SettingsPageTest, AChangeOfThemeModeKeepsTheAppearanceRowsAndShowsTheModeInPlace)
{
    open();
    // A QPointer turns null when its widget is destroyed. A raw pointer could not show that, since
    // a rebuilt widget may be given the same address.
    const QPointer<QComboBox> mode = find<QComboBox>("settings_theme_mode_dropdown");
    ASSERT_NE(mode, nullptr);
    const QPointer<QWidget> section = find("settings_appearance_section");
    ASSERT_NE(section, nullptr);

    mode->activated(mode->findData(int(ThemeMode::dark)));
    settle();
    EXPECT_EQ(container.read(themeModeProvider).state(), ThemeMode::dark);
    ASSERT_FALSE(mode.isNull()) << "the drop-down was built again";
    // Rules out a second drop-down of the same name placed beside or in front of the first.
    EXPECT_EQ(find<QComboBox>("settings_theme_mode_dropdown"), mode.data());
    EXPECT_FALSE(section.isNull());
    // Emitting `activated` does not move the current item by itself, so the dark entry is current
    // only because the page set it from the state.
    EXPECT_EQ(mode->currentData().toInt(), int(ThemeMode::dark));

    // Goes past the drop-down, as a change made elsewhere would; the row has to follow the
    // provider and not just its own signal.
    container.read(themeModeProvider).set(ThemeMode::light);
    settle();
    ASSERT_FALSE(mode.isNull()) << "the drop-down was built again";
    EXPECT_EQ(mode->currentData().toInt(), int(ThemeMode::light));
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.mode")), std::optional<QString>("light"));
}

TEST_F(SettingsPageTest, RowsOpenTheirRoutes)
{
    // Stored before `open`, because the page reads both settings as it starts. They decide the
    // queries expected below, such as `developer=1` and `market=1`, and the analysis row is only
    // shown in developer mode.
    settings.values[QStringLiteral("developer_mode_enabled")] = QStringLiteral("true");
    settings.values[QStringLiteral("experimental_features_enabled")] = QStringLiteral("true");
    open();
    const struct {
        const char* key;
        const char* location;
    } rows[] = {
        {"settings-speech-routing-entry", "/settings/speech-routing"},
        {"settings_plugin_management_entry", "/settings/plugins?developer=1&diagnostics=0"},
        {"settings_mcp_management_entry", "/settings/mcp?market=1"},
        {"settings_developer_analysis_policy", "/settings/developer"},
        {"settings_lifecycle_hooks_entry", "/settings/lifecycle-hooks"},
        {"settings_logs_entry", "/settings/logs"},
    };
    for (const auto& row : rows) {
        // Starts each row from the same location, so a tap that does nothing leaves "/settings"
        // and fails the check instead of passing on the previous row's route.
        router.go(QStringLiteral("/settings"));
        settle();
        auto* tile = find<SettingsTile>(row.key);
        ASSERT_NE(tile, nullptr) << row.key;
        tile->tap();
        settle();
        // Compares the whole location, the query included, so a wrong flag fails as surely as a
        // wrong path.
        EXPECT_EQ(router.location(), QString::fromLatin1(row.location)) << row.key;
    }
}

// The settings page in the router's view, as in the app, with the screens its rows open.
class SettingsNavigationTest : public SettingsPageTest {
protected:
    // The screens `TearDown` unregisters. `RoutePages` is shared by the whole process, so a screen
    // registered in `SetUp` must be named here too, or its builder stays behind for later tests.
    static constexpr const char* kScreens[] = {"SettingsPage", "SettingsLanPage", "LanPeersPage", "ProfileEditPage",
        "AuthRequiredPage", "PersonaPage", "SelfProfilePage", "VoiceGuestSettingsPage"};

    void SetUp() override
    {
        SettingsPageTest::SetUp();
        // The builder captures this fixture, so it must not stay registered once the test is over.
        RoutePages::instance().registerScreen(QStringLiteral("SettingsPage"),
            [this](const RouteMatch&, AppRouter& shown) -> QWidget* { return new SettingsPage(container, shown); });
        registerLanSharingScreen(container);
        registerAuthScreens(container);
        registerIdentityScreens(container);
        // Scripted before the route opens, so the page's first read of the network settings
        // already finds sharing on, a password set and two peers.
        lanConfig.stored.enabled = true;
        lanConfig.stored.hasPassword = true;
        lanConfig.stored.peerCount = 2;
        // Signed in, the hub shows the network section.
        signIn(QStringLiteral("Lin Qiao"));
        auto* view = new RouterView(router);
        placed = std::make_unique<test::ThemedPlacement>(view,
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(1184, 745);
        placed->view()->window()->activateWindow();
        // Keyboard focus in `pressEscapeOn` needs an active window. A failed ASSERT in `SetUp`
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(placed->view()->window()));
        // The screens are registered and the view is in place by now, so this first navigation can
        // build the settings page.
        router.go(QStringLiteral("/settings"));
        settle();
        settingsPage = find<SettingsPage>("settings_page");
        ASSERT_NE(settingsPage, nullptr);
    }
    void TearDown() override
    {
        // The view and its pages go first, while the registered screens and the container are
        // still there. The reset in the base `TearDown` then finds nothing left to do.
        placed.reset();
        for (const char* screen : kScreens)
            RoutePages::instance().unregisterScreen(QString::fromLatin1(screen));
        SettingsPageTest::TearDown();
    }
    // The one back button shown of the page in front.
    QAbstractButton* shownBack(const char* key)
    {
        // Pages kept behind the front one stay in the widget tree, so a plain `findChild` could
        // return a button nobody can see. Null means that none of that name is visible.
        for (QAbstractButton* button : placed->view()->findChildren<QAbstractButton*>(QString::fromLatin1(key))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }
    // Escape with the keyboard focus on `control`, in the active window as a user presses it.
    void pressEscapeOn(QWidget* control)
    {
        // Activated again each time, because `QApplication::focusWidget` only reports a widget of
        // the active window.
        placed->view()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(placed->view()->window()));
        control->setFocus(Qt::TabFocusReason);
        // Without the focus on the control the key would prove nothing about what the user meets.
        // The ASSERT leaves this helper only, not the test.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        settle();
    }

    // Turns null if navigation destroys the page, which is how the tests tell a page that was kept
    // from one built anew.
    QPointer<SettingsPage> settingsPage;
};

// A LAN row of the network settings opens its page over the settings page; back, by its arrow or
// by Escape, returns to the same settings page, scrolled where it was, with the row in sight.
TEST_F(SettingsNavigationTest, TheLanRowsOpenTheirPagesOverSettingsAndBackReturnsToTheRow)
{
    const struct {
        const char* row;
        const char* location;
        const char* back;
    } rows[] = {
        {"network_lan_nodes", "/settings/lan", "lan_peers_back"},
        {"network_local_file_sharing", "/settings/lan?page=local-shares", "lan_local_shares_back"},
        {"network_access_control", "/settings/lan?page=access-control", "lan_access_control_back"},
    };
    for (const auto& row : rows) {
        // Both ways back run on the same settings page, three rows twice over, so each pass also
        // starts from what the one before left behind.
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(row.row) + (byKey ? " by Escape" : " by the arrow"));
            auto* tile = find<SettingsTile>(row.row);
            ASSERT_NE(tile, nullptr);
            // Searched inside the settings page and not the whole view, where another page's
            // scroll area might be found first.
            auto* scroll = settingsPage->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            scroll->ensureWidgetVisible(tile);
            settle();
            // Taken after `settle`, when the scrolling is done; going back must restore exactly
            // this value.
            const int scrolled = scroll->verticalScrollBar()->value();
            tile->tap();
            settle();
            EXPECT_EQ(router.location(), QString::fromLatin1(row.location));
            ASSERT_FALSE(settingsPage.isNull()) << "the settings page is kept behind";
            // Hidden but not destroyed: the page keeps its scroll position and its rows while the
            // LAN page is in front.
            EXPECT_FALSE(settingsPage->isVisible());
            QAbstractButton* back = shownBack(row.back);
            ASSERT_NE(back, nullptr);
            // The arrow's spoken name is in Chinese because the base `SetUp` loads that table.
            EXPECT_EQ(back->accessibleName(), QStringLiteral("返回"));
            if (byKey) {
                pressEscapeOn(back);
            } else {
                back->click();
                settle();
            }
            EXPECT_EQ(router.location(), QStringLiteral("/settings"));
            // Must hold before the lines below, since `scroll` and `tile` are children of this
            // page and would dangle if it had been rebuilt.
            ASSERT_FALSE(settingsPage.isNull());
            EXPECT_TRUE(settingsPage->isVisible());
            EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
            EXPECT_TRUE(tile->isVisible());
        }
    }
}

// Every sub-page of the settings hub has a back arrow named in the interface's language, and
// Escape goes back as it does.
TEST_F(SettingsNavigationTest, SubPagesHaveABackArrowAndGoBackOnEscape)
{
    const struct {
        const char* location;
        const char* back;
    } pages[] = {
        {"/settings/profile", "profile_edit_back"},
        {"/settings/persona", "persona_back"},
        {"/settings/self-profile", "self_profile_back"},
        {"/settings/lan", "lan_peers_back"},
    };
    for (const auto& page : pages) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(page.location) + (byKey ? " by Escape" : " by the arrow"));
            // Pushed on top of "/settings" and not tapped from a row, so the test covers the
            // sub-page's own way back whatever leads to it.
            router.push(QString::fromLatin1(page.location));
            settle();
            // Stops here if the router ended up elsewhere, as the back button looked up next would
            // belong to another page.
            ASSERT_EQ(router.location(), QString::fromLatin1(page.location));
            QAbstractButton* back = shownBack(page.back);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->accessibleName(), QStringLiteral("返回"));
            if (byKey) {
                pressEscapeOn(back);
            } else {
                back->click();
                settle();
            }
            EXPECT_EQ(router.location(), QStringLiteral("/settings"));
            // The QPointer is tested first, so a destroyed page fails the check instead of
            // crashing it.
            EXPECT_TRUE(settingsPage && settingsPage->isVisible());
        }
    }
}

TEST_F(SettingsPageTest, TheHelpRowCountsBothKindsOfSupportCases)
{
    open();
    EXPECT_EQ(shown("settings_support_badge"), nullptr);
    brivanta::facade::support::SupportCase waiting;
    brivanta::facade::support::SupportCase seen;
    seen.set_acknowledged(true);
    // Two unacknowledged cases in the first list and one in the second give 3; the acknowledged
    // one is left out, otherwise the badge would say 4.
    container.read(supportInboxProvider).updateFromCases({waiting, waiting, seen}, {waiting});
    settle();
    EXPECT_EQ(labelText("settings_support_count"), "3");
    container.read(supportInboxProvider).clear();
    settle();
    // With no cases left the badge is hidden altogether instead of showing a zero.
    EXPECT_EQ(shown("settings_support_badge"), nullptr);
}

TEST_F(SettingsPageTest, Screenshots)
{
    signIn(QStringLiteral("Lin Qiao"));
    open();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("settings_page_zh.png")));
    // The Chinese page is removed before the table changes, so the second picture shows a page
    // built in English and not one translated afterwards.
    placed.reset();
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    open(true);
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("settings_page_en_dark.png")));
}

// In English the hub reads in English with no button or drop-down text cut, and an open hub
// follows a switch to simplified Chinese and back; the about rows, whose version line is built
// around a translated label, included.
TEST_F(SettingsPageTest, InEnglishTheHubShowsNoChineseTextAndItsAboutRowsFollowASwitch)
{
    // The table comes first, because retranslating sets each text from the table in force. This
    // changes only the table and the texts, not the language chosen in the container.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    // In force before signing in and opening, so the first checks see texts built in English; the
    // later calls test an open page.
    use(brivanta::common::LANGUAGE_EN_US);
    signIn(QStringLiteral("Lin Qiao"));
    SettingsPage* page = open();
    // Compared as joined text and not as a count, so a failure prints the offending texts.
    EXPECT_EQ(chinese(page), "");
    EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    QWidget* about = find("settings_check_update");
    ASSERT_NE(about, nullptr);
    // Each of its texts, the version line too, changes language with the switch.
    const QStringList english = test::textsShown(about);
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Equal counts mean that no text stayed behind: with three texts shown, three must contain
    // Chinese. A version line left in English would make it one fewer.
    EXPECT_EQ(test::chineseTextsShown(about).size(), english.size()) << test::textsShown(about).join(QStringLiteral(" | ")).toStdString();
    use(brivanta::common::LANGUAGE_EN_US);
    // Compares the texts themselves and their order, so a version lost or a label added twice
    // while retranslating shows up here.
    EXPECT_EQ(test::textsShown(about), english) << "after a switch back";
}

}  // namespace
}  // namespace tolvane::hub_test
