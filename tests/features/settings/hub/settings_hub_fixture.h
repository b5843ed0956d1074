/*
 * Gives the hub's tests a real SettingsPage over a provider container whose outside services are
 * members of the fixture. A test scripts those members, calls `open` to place the page in a themed
 * window, acts on its widgets by object name, and then reads back the page, the container's state
 * or the recorded calls. The container's overrides point at the members, so a script changed while
 * the page is open counts from the next call on. Work suspended in `Hold` goes on only when the
 * test calls the stored function, and `settle` must run after a change before its effect is
 * checked.
 */
#pragma once

// The settings hub offscreen, with the client runtime, the user settings and the account scripted:
// the fixture of the hub's tests.

#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_page_services.h"
#include "features/settings/hub/settings_screen_registration.h"
#include "features/settings/appearance/ai_core_theme_preview.h"
#include "features/settings/developer/state/developer_settings.h"
#include "features/support/state/support_inbox_provider.h"

#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/auth/presentation/auth_screen_registration.h"
#include "features/identity/presentation/pages/identity_screen_registration.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/peers/lan_sharing_screen_registration.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"
#include "features/ai_workspace/state/llm_workspace_root.h"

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

namespace tolvane::hub_test {


// Suspends a change or a read until the test calls `finish`.
struct Hold {
    // Points at the caller's slot, which must live until the waiting coroutine is resumed.
    std::function<void()>* finish;
    bool await_ready() const noexcept { return false; }
    // The slot keeps one waiter: a second suspension on it replaces the first function. It is not
    // cleared on resuming, so call it once per suspension, as a handle may only be resumed while
    // its coroutine is suspended.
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
        // Checked once on entry: clearing `holdReads` lets later reads through, but one already
        // waiting still needs `finishRead`.
        if (holdReads) {
            co_await Hold{&finishRead};
        }
        // Looked up after the wait, so a held read returns what is stored when it is released, not
        // when it was asked for.
        const auto found = values.find(key);
        co_return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        // Recorded before the refusal is considered, so `writes` counts attempts while `values`
        // holds only what was accepted.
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
    // The mode reported to the page; it changes only once a change has been finished without
    // `fail`.
    bool enabled = true;
    int changes = 0;
    // Read after the wait, so a test can still set it between starting a change and finishing it.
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
        // The page goes before the table its texts come from is withdrawn.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    SettingsPageServices services()
    {
        SettingsPageServices s;
        s.installedVersion = []() -> QCoro::Task<QString> { co_return QStringLiteral("2.3.4"); };
        s.isBackgroundServiceEnabled = [this]() -> QCoro::Task<bool> { co_return background.enabled; };
        // The lambda's `this` is read through the closure again after the wait, so the stored
        // function must outlive a change in progress.
        s.setBackgroundServiceEnabled = [this](bool on) -> QCoro::Task<void> {
            // Counted before the wait, so a test sees that a change has started while it is still
            // pending.
            ++background.changes;
            co_await Hold{&background.finish};
            // Throwing here skips the assignment below, so a failed change leaves the old mode in
            // force.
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
        // The status is scripted before the reload, which is what makes the provider ask for it.
        // This works before `open` as well as with a page already open.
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

    // Delivers queued events in five rounds, since handling one event may post others. It does not
    // wait for time to pass, so what depends on a timer needs `QTest::qWaitFor`.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            // `processEvents` called outside a running event loop leaves `deleteLater` objects
            // alive; this deletes them, so a widget that was replaced is really gone when a test
            // looks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    template <typename W = QWidget>
    W* find(const char* key)
    {
        // Searches all descendants, hidden ones too, and gives null when the name is missing or
        // belongs to another type. `placed` must be set, so call `open` first.
        return placed->view()->findChild<W*>(QString::fromLatin1(key));
    }
    // The widget of that key while it is shown; none while it is hidden or was never built.
    template <typename W = QWidget>
    W* shown(const char* key)
    {
        W* widget = find<W>(key);
        // `isVisible` also needs every ancestor to be visible, so a row on a hidden page does not
        // count as shown.
        return widget && widget->isVisible() ? widget : nullptr;
    }
    QString labelText(const char* key)
    {
        auto* label = find<QLabel>(key);
        // The marker keeps a missing label apart from an empty one: a check against "" fails when
        // the label was never built.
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
        // An ASSERT leaves only this helper; the calling test records the failure and goes on.
        ASSERT_NE(control, nullptr) << key;
        // A disabled switch would swallow the click, and the test would fail later for a less
        // clear reason.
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
    // Declared after the members its overrides refer to: members are destroyed in reverse order,
    // so the container goes before them. The casts give each pointer the interface type its
    // provider holds.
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
    // Declared last and so destroyed first, while the container and the router the page refers to
    // still exist.
    std::unique_ptr<test::ThemedPlacement> placed;
};

}  // namespace tolvane::hub_test
