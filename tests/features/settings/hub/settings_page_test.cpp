// The settings hub offscreen, with the client runtime, the user settings and the account scripted.

#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_page_services.h"
#include "features/settings/hub/settings_screen_registration.h"
#include "features/settings/appearance/ai_core_theme_preview.h"
#include "features/settings/developer/developer_settings.h"
#include "features/support/state/support_inbox_provider.h"

#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/auth/presentation/auth_screen_registration.h"
#include "features/identity/presentation/pages/identity_screen_registration.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/peers/lan_sharing_screen_registration.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"
#include "features/ai_workspace/llm_workspace_root.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/persistence/memory_preference_store.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/workspace/active_space_providers.h"
#include "core/router/route_sources.h"
#include "core/router/router_view.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/event_count/event_count.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_lan/stub_lan_config_services.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QComboBox>
#include <QPointer>
#include <QEventLoop>
#include <QLabel>
#include <QTest>

#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <gtest/gtest.h>

#include <coroutine>
#include <map>

namespace tolvane {
namespace {

// The node agent's user settings, kept in memory; a refusal can be scripted.
class MemorySettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        const auto found = values.find(key);
        co_return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        writes.append({key, value});
        if (refuse) {
            co_return false;
        }
        values[key] = value;
        co_return true;
    }
    std::map<QString, QString> values;
    QList<QPair<QString, QString>> writes;
    bool refuse = false;
};

// A background-service change that waits until the test lets it end.
struct BackgroundService {
    bool enabled = true;
    int changes = 0;
    bool fail = false;
    std::function<void()> finish;
};

// Suspends the change until the test calls `finish`.
struct Hold {
    std::function<void()>* finish;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        *finish = [waiting] { waiting.resume(); };
    }
    void await_resume() const noexcept {}
};

class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override
    {
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    SettingsPageServices services()
    {
        SettingsPageServices s;
        s.installedVersion = []() -> QCoro::Task<QString> { co_return QStringLiteral("2.3.4"); };
        s.isBackgroundServiceEnabled = [this]() -> QCoro::Task<bool> { co_return background.enabled; };
        s.setBackgroundServiceEnabled = [this](bool on) -> QCoro::Task<void> {
            ++background.changes;
            co_await Hold{&background.finish};
            if (background.fail) {
                throw std::runtime_error("mode not changed");
            }
            background.enabled = on;
        };
        s.showClientUpdates = [this](QWidget*, ProviderContainer&) -> QCoro::Task<void> {
            ++updateChecks;
            co_return;
        };
        s.showLogin = [this](QWidget*, ProviderContainer&) -> QCoro::Task<void> {
            ++logins;
            co_return;
        };
        s.confirmLogout = [](QWidget*, ProviderContainer&) -> QCoro::Task<void> { co_return; };
        s.refreshAuthorization = [](ProviderContainer&, QObject*) -> QCoro::Task<void> { co_return; };
        return s;
    }

    void signIn(const QString& name)
    {
        auth->status = AuthStatus{.isLoggedIn = true, .displayName = name};
        container.read(authStatusProvider).reload();
        settle();
    }

    SettingsPage* open(bool dark = false)
    {
        auto* page = new SettingsPage(container, router);
        placed = std::make_unique<test::ThemedPlacement>(page,
            dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                 : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(900, 1800);
        settle();
        return page;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    template <typename W = QWidget>
    W* find(const char* key)
    {
        return placed->view()->findChild<W*>(QString::fromLatin1(key));
    }
    QString labelText(const char* key)
    {
        auto* label = find<QLabel>(key);
        return label ? label->text() : QStringLiteral("<none>");
    }
    AppSwitch* switchOf(const char* key)
    {
        auto* row = find<SettingsSwitchRow>(key);
        return row ? row->control() : nullptr;
    }
    void toggle(const char* key)
    {
        AppSwitch* control = switchOf(key);
        ASSERT_NE(control, nullptr) << key;
        ASSERT_TRUE(control->isEnabled()) << key;
        QTest::mouseClick(control, Qt::LeftButton);
        settle();
    }
    std::optional<AppFeedbackEvent> feedback() { return container.read(appFeedbackProvider).state(); }

    std::shared_ptr<test::ScriptedAuthService> auth = std::make_shared<test::ScriptedAuthService>();
    test::StubLanConfigService lanConfig;
    test::StubNetworkStatusService networkStatus;
    MemorySettings settings;
    MemoryPreferenceStore preferences;
    BackgroundService background;
    int updateChecks = 0;
    int logins = 0;
    ProviderContainer container{{authServiceProvider.overrideWithValue(std::shared_ptr<AuthOperations>(auth)),
        authStatusProviderOverride(),
        userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings)),
        themePreferencesProvider.overrideWithValue(static_cast<PreferenceStore*>(&preferences)),
        settingsPageServicesProvider.overrideWith([this](Ref&) { return services(); }),
        lanGlobalConfigServiceProvider.overrideWithValue(static_cast<const LanGlobalConfigGrpcService*>(&lanConfig)),
        networkStatusServiceProvider.overrideWithValue(static_cast<const NetworkStatusGrpcService*>(&networkStatus)),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal"))}};
    AppRouter router{[](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        RouteVisitRecorder([](TelemetryRouteId) -> QCoro::Task<void> { co_return; })};
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(SettingsPageTest, SignedOutShowsTheGuestHeaderAndOnlyTheSignInRows)
{
    auth->status = AuthStatus{};
    container.read(authStatusProvider).reload();
    settle();
    open();
    EXPECT_EQ(labelText("settings_account_initial"), "G");
    EXPECT_EQ(labelText("settings_account_name"), "");
    EXPECT_NE(find("settings_login_entry"), nullptr);
    EXPECT_EQ(find("settings_logout"), nullptr);
    EXPECT_EQ(find("settings_account_points"), nullptr);
    EXPECT_EQ(find("voice_lan_consent_panel"), nullptr);
    EXPECT_EQ(find("settings_developer_analysis_policy"), nullptr);

    find<SettingsTile>("settings_login_entry")->tap();
    settle();
    EXPECT_EQ(logins, 1);
}

TEST_F(SettingsPageTest, SignedInHeaderShowsTheNameInitialAndPoints)
{
    signIn(QStringLiteral("lin"));
    open();
    EXPECT_EQ(labelText("settings_account_initial"), "L");
    EXPECT_EQ(labelText("settings_account_name"), "lin");
    // No balance is loaded in this scope.
    EXPECT_EQ(labelText("settings_account_points"), QStringLiteral("— 积分"));
    EXPECT_NE(find("settings_logout"), nullptr);
    EXPECT_NE(find("voice_lan_consent_panel"), nullptr);
}

TEST_F(SettingsPageTest, DeveloperAndExperimentalSwitchesReachTheUserSettings)
{
    open();
    EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
        tr(QStringLiteral("settings.ai.mcp.desc")));
    toggle("settings_experimental_features_switch");
    ASSERT_EQ(settings.writes.size(), 1);
    EXPECT_EQ(settings.writes[0], qMakePair(QStringLiteral("experimental_features_enabled"), QStringLiteral("true")));
    EXPECT_TRUE(switchOf("settings_experimental_features_switch")->isChecked());
    EXPECT_EQ(find<SettingsTile>("settings_mcp_management_entry")->subtitleLabel()->text(),
        tr(QStringLiteral("settings.ai.mcp.desc.experimental")));

    toggle("settings_developer_mode_switch");
    EXPECT_EQ(settings.writes.last(), qMakePair(QStringLiteral("developer_mode_enabled"), QStringLiteral("true")));
    ASSERT_NE(find("settings_developer_analysis_policy"), nullptr) << "the analysis row appears after the re-read";

    // A refused write tells the user and shows what the node agent still holds.
    settings.refuse = true;
    toggle("settings_developer_mode_switch");
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.developer.mode.local_only")));
    EXPECT_TRUE(switchOf("settings_developer_mode_switch")->isChecked());
    toggle("settings_experimental_features_switch");
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.experimental.save_failed")));
}

TEST_F(SettingsPageTest, BackgroundServiceChangesOnceAtATimeAndAFailureKeepsTheOldMode)
{
    SettingsPage* page = open();
    EXPECT_TRUE(switchOf("settings_background_service_switch")->isChecked());
    EXPECT_TRUE(labelText("settings_ui_version") == "1.0.11");
    EXPECT_TRUE(find<SettingsTile>("settings_check_update")->subtitleLabel()->text().endsWith(": 2.3.4"));

    toggle("settings_background_service_switch");
    EXPECT_TRUE(page->busy());
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isEnabled());
    page->setBackgroundServiceMode(false);  // a second change while busy starts nothing
    EXPECT_EQ(background.changes, 1);
    background.finish();
    settle();
    EXPECT_FALSE(page->busy());
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isChecked());
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.about.background_service.disabled")));

    background.fail = true;
    toggle("settings_background_service_switch");
    background.finish();
    settle();
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.about.background_service.failed")));
    EXPECT_FALSE(switchOf("settings_background_service_switch")->isChecked());
    EXPECT_TRUE(switchOf("settings_background_service_switch")->isEnabled());
}

TEST_F(SettingsPageTest, ThemeRowsSetTheChoiceAndTheAiCoreFamilyShowsItsPreview)
{
    open();
    EXPECT_EQ(find("settings_ai_core_preview"), nullptr);
    auto* family = find<QComboBox>("settings_theme_family_dropdown");
    ASSERT_NE(family, nullptr);
    family->activated(family->findData(int(AppThemeFamily::aiCore)));
    settle();
    EXPECT_EQ(container.read(themeFamilyProvider).state(), AppThemeFamily::aiCore);
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.family")), std::optional<QString>("aiCore"));
    EXPECT_NE(find<AiCoreThemePreview>("settings_ai_core_preview"), nullptr);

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
    const QPointer<QComboBox> mode = find<QComboBox>("settings_theme_mode_dropdown");
    ASSERT_NE(mode, nullptr);
    const QPointer<QWidget> section = find("settings_appearance_section");
    ASSERT_NE(section, nullptr);

    mode->activated(mode->findData(int(ThemeMode::dark)));
    settle();
    EXPECT_EQ(container.read(themeModeProvider).state(), ThemeMode::dark);
    ASSERT_FALSE(mode.isNull()) << "the drop-down was built again";
    EXPECT_EQ(find<QComboBox>("settings_theme_mode_dropdown"), mode.data());
    EXPECT_FALSE(section.isNull());
    EXPECT_EQ(mode->currentData().toInt(), int(ThemeMode::dark));

    container.read(themeModeProvider).set(ThemeMode::light);
    settle();
    ASSERT_FALSE(mode.isNull()) << "the drop-down was built again";
    EXPECT_EQ(mode->currentData().toInt(), int(ThemeMode::light));
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.mode")), std::optional<QString>("light"));
}

// A choice of theme mode changes its drop-down in place; a choice of language builds the section
// again in the new words. Either way the page stays where it was and the focus on the choice.
TEST_F(SettingsPageTest, ChangingTheThemeOrLanguageKeepsThePageWhereItWasAndTheFocusOnTheChoice)
{
    const struct {
        const char* key;
        int value;
    } choices[] = {
        {"settings_theme_mode_dropdown", int(ThemeMode::dark)},
        {"settings_language_dropdown", int(brivanta::common::LANGUAGE_EN_US)},
    };
    open();
    placed->view()->window()->resize(900, 600);
    QApplication::setActiveWindow(placed->view()->window());
    settle();
    auto* scroll = placed->view()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.key);
        auto* dropdown = find<QComboBox>(choice.key);
        ASSERT_NE(dropdown, nullptr);
        scroll->ensureWidgetVisible(dropdown);
        dropdown->setFocus(Qt::OtherFocusReason);
        settle();
        const int before = scroll->verticalScrollBar()->value();
        ASSERT_GT(before, 0) << "the appearance rows lie below the first screen";

        dropdown->activated(dropdown->findData(choice.value));
        settle();
        EXPECT_EQ(scroll->verticalScrollBar()->value(), before);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(choice.key));
    }
    EXPECT_EQ(container.read(languageProvider).state(), brivanta::common::LANGUAGE_EN_US) << "the language was chosen";
}

TEST_F(SettingsPageTest, RowsOpenTheirRoutes)
{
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
        router.go(QStringLiteral("/settings"));
        settle();
        auto* tile = find<SettingsTile>(row.key);
        ASSERT_NE(tile, nullptr) << row.key;
        tile->tap();
        settle();
        EXPECT_EQ(router.location(), QString::fromLatin1(row.location)) << row.key;
    }
}

// The settings page in the router's view, as in the app, with the screens its rows open.
class SettingsNavigationTest : public SettingsPageTest {
protected:
    static constexpr const char* kScreens[] = {"SettingsPage", "SettingsLanPage", "LanPeersPage", "ProfileEditPage",
        "AuthRequiredPage", "PersonaPage", "SelfProfilePage", "VoiceGuestSettingsPage"};

    void SetUp() override
    {
        SettingsPageTest::SetUp();
        RoutePages::instance().registerScreen(QStringLiteral("SettingsPage"),
            [this](const RouteMatch&, AppRouter& shown) -> QWidget* { return new SettingsPage(container, shown); });
        registerLanSharingScreen(container);
        registerAuthScreens(container);
        registerIdentityScreens(container);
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(placed->view()->window()));
        router.go(QStringLiteral("/settings"));
        settle();
        settingsPage = find<SettingsPage>("settings_page");
        ASSERT_NE(settingsPage, nullptr);
    }
    void TearDown() override
    {
        placed.reset();
        for (const char* screen : kScreens)
            RoutePages::instance().unregisterScreen(QString::fromLatin1(screen));
        SettingsPageTest::TearDown();
    }
    // The one back button shown of the page in front.
    QAbstractButton* shownBack(const char* key)
    {
        for (QAbstractButton* button : placed->view()->findChildren<QAbstractButton*>(QString::fromLatin1(key))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }
    // Escape with the keyboard focus on `control`, in the active window as a user presses it.
    void pressEscapeOn(QWidget* control)
    {
        placed->view()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(placed->view()->window()));
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        settle();
    }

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
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(row.row) + (byKey ? " by Escape" : " by the arrow"));
            auto* tile = find<SettingsTile>(row.row);
            ASSERT_NE(tile, nullptr);
            auto* scroll = settingsPage->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            scroll->ensureWidgetVisible(tile);
            settle();
            const int scrolled = scroll->verticalScrollBar()->value();
            tile->tap();
            settle();
            EXPECT_EQ(router.location(), QString::fromLatin1(row.location));
            ASSERT_FALSE(settingsPage.isNull()) << "the settings page is kept behind";
            EXPECT_FALSE(settingsPage->isVisible());
            QAbstractButton* back = shownBack(row.back);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->accessibleName(), QStringLiteral("返回"));
            if (byKey) {
                pressEscapeOn(back);
            } else {
                back->click();
                settle();
            }
            EXPECT_EQ(router.location(), QStringLiteral("/settings"));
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
            router.push(QString::fromLatin1(page.location));
            settle();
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
            EXPECT_TRUE(settingsPage && settingsPage->isVisible());
        }
    }
}

TEST_F(SettingsPageTest, TheHelpRowCountsBothKindsOfSupportCases)
{
    open();
    EXPECT_EQ(find("settings_support_badge"), nullptr);
    brivanta::facade::support::SupportCase waiting;
    brivanta::facade::support::SupportCase seen;
    seen.set_acknowledged(true);
    container.read(supportInboxProvider).updateFromCases({waiting, waiting, seen}, {waiting});
    settle();
    EXPECT_EQ(labelText("settings_support_count"), "3");
    container.read(supportInboxProvider).clear();
    settle();
    EXPECT_EQ(find("settings_support_badge"), nullptr);
}

// A page kept behind the one in front leaves its sections as they are while what they show
// changes, and builds each changed one once when it is shown again.
TEST_F(SettingsPageTest, APageOutOfSightBuildsAChangedSectionOnceWhenShown)
{
    SettingsPage* page = open();
    auto* content = find("settings_list_content");
    QWidget* aboutRow = find("settings_background_service_switch");
    ASSERT_NE(content, nullptr);
    ASSERT_NE(aboutRow, nullptr);
    // Each build of a section places one widget in the page's list.
    test::EventCount placedSections(content, QEvent::ChildAdded, [](const QEvent& event) {
        return static_cast<const QChildEvent&>(event).child()->isWidgetType();
    });
    QPointer<QWidget> before(aboutRow);

    page->hide();
    brivanta::facade::support::SupportCase waiting;
    SupportInboxNotifier& inbox = container.read(supportInboxProvider);
    inbox.updateFromCases({waiting}, {});
    inbox.updateFromCases({waiting, waiting}, {});
    inbox.updateFromCases({waiting, waiting}, {waiting});
    settle();
    EXPECT_EQ(placedSections.count, 0) << "nothing is built while the page is out of sight";
    EXPECT_FALSE(before.isNull());

    page->show();
    settle();
    EXPECT_EQ(placedSections.count, 1) << "the about section is built once";
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(labelText("settings_support_count"), "3");

    inbox.clear();
    settle();
    EXPECT_EQ(placedSections.count, 2) << "in sight, a change builds the section at once";
    EXPECT_EQ(find("settings_support_badge"), nullptr);
}

TEST_F(SettingsPageTest, Screenshots)
{
    signIn(QStringLiteral("Lin Qiao"));
    open();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("settings_page_zh.png")));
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
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    signIn(QStringLiteral("Lin Qiao"));
    SettingsPage* page = open();
    EXPECT_EQ(chinese(page), "");
    EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    QWidget* about = find("settings_check_update");
    ASSERT_NE(about, nullptr);
    // Each of its texts, the version line too, changes language with the switch.
    const QStringList english = test::textsShown(about);
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_EQ(test::chineseTextsShown(about).size(), english.size()) << test::textsShown(about).join(QStringLiteral(" | ")).toStdString();
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(test::textsShown(about), english) << "after a switch back";
}

} // namespace
} // namespace tolvane
