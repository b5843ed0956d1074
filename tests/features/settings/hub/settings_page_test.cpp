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
#include "testing/event_count/widgets_destroyed.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_lan/stub_lan_config_services.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScopeGuard>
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

// Suspends a change or a read until the test calls `finish`.
struct Hold {
    std::function<void()>* finish;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        *finish = [waiting] { waiting.resume(); };
    }
    void await_resume() const noexcept {}
};

// The node agent's user settings, kept in memory; a refusal can be scripted.
class MemorySettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        if (holdReads) {
            co_await Hold{&finishRead};
        }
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
    // Held, a read waits until the test calls `finishRead`.
    bool holdReads = false;
    std::function<void()> finishRead;
};

// A background-service change that waits until the test lets it end.
struct BackgroundService {
    bool enabled = true;
    int changes = 0;
    bool fail = false;
    std::function<void()> finish;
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
    // The widget of that key while it is shown; none while it is hidden or was never built.
    template <typename W = QWidget>
    W* shown(const char* key)
    {
        W* widget = find<W>(key);
        return widget && widget->isVisible() ? widget : nullptr;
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
    EXPECT_NE(shown("settings_login_entry"), nullptr);
    EXPECT_NE(shown("settings_account_subtitle"), nullptr);
    EXPECT_EQ(shown("settings_logout"), nullptr);
    EXPECT_EQ(shown("settings_account_points"), nullptr);
    EXPECT_EQ(shown("voice_lan_consent_panel"), nullptr);
    EXPECT_EQ(shown("settings_developer_analysis_policy"), nullptr);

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
    EXPECT_NE(shown("settings_account_points"), nullptr);
    EXPECT_EQ(shown("settings_account_subtitle"), nullptr);
    EXPECT_NE(shown("settings_logout"), nullptr);
    EXPECT_EQ(shown("settings_login_entry"), nullptr);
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
    ASSERT_NE(shown("settings_developer_analysis_policy"), nullptr) << "the analysis row appears after the re-read";

    // A refused write tells the user and shows what the node agent still holds.
    settings.refuse = true;
    toggle("settings_developer_mode_switch");
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.developer.mode.local_only")));
    EXPECT_TRUE(switchOf("settings_developer_mode_switch")->isChecked());
    toggle("settings_experimental_features_switch");
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.experimental.save_failed")));
}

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
    EXPECT_EQ(shown("settings_ai_core_preview"), nullptr);
    auto* family = find<QComboBox>("settings_theme_family_dropdown");
    ASSERT_NE(family, nullptr);
    family->activated(family->findData(int(AppThemeFamily::aiCore)));
    settle();
    EXPECT_EQ(container.read(themeFamilyProvider).state(), AppThemeFamily::aiCore);
    EXPECT_EQ(preferences.getString(QStringLiteral("theme.family")), std::optional<QString>("aiCore"));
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

// A choice in one of the appearance drop-downs, by the keyboard (Space opens the list, the arrows
// and Return take the item) or by the mouse (a click opens it, a click takes the item), changes
// the page in place: the language as the app switches it, its texts set again where they stand.
// Each time the page stays where it was, the focus stays on the drop-down, which shows the choice,
// and no widget of the page is destroyed or built.
TEST_F(SettingsPageTest, AChoiceOfThemeOrLanguageKeepsEveryWidgetThePageAndTheFocusWhereTheyWere)
{
    enum class By { keyboard, mouse };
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
    // A list opened by a click takes no release for a double click's span: none here.
    const int doubleClick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    const auto restore = qScopeGuard([doubleClick] { QApplication::setDoubleClickInterval(doubleClick); });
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
        QAbstractItemView* list = dropdown->view();
        // The offscreen platform hands the activation to the closed list a moment later.
        QApplication::setActiveWindow(placed->view()->window());
        if (choice.by == By::keyboard) {
            dropdown->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dropdown, Qt::Key_Space);
            ASSERT_TRUE(list->isVisible()) << "Space opens the list";
            while (list->currentIndex().row() != item) {
                QTest::keyClick(list, list->currentIndex().row() < item ? Qt::Key_Down : Qt::Key_Up);
            }
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::mouseClick(dropdown, Qt::LeftButton);
            ASSERT_TRUE(list->isVisible()) << "a click opens the list";
            settle();   // the list takes no release until the one of the click that opened it is past
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(item, 0)).center());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !list->isVisible() && dropdown->currentData() == QVariant(choice.value);
        }));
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
    EXPECT_EQ(shown("settings_support_badge"), nullptr);
    brivanta::facade::support::SupportCase waiting;
    brivanta::facade::support::SupportCase seen;
    seen.set_acknowledged(true);
    container.read(supportInboxProvider).updateFromCases({waiting, waiting, seen}, {waiting});
    settle();
    EXPECT_EQ(labelText("settings_support_count"), "3");
    container.read(supportInboxProvider).clear();
    settle();
    EXPECT_EQ(shown("settings_support_badge"), nullptr);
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
