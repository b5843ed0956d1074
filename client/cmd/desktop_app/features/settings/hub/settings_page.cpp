/*
 * Lays out the settings page as a fixed title above a scrolling column of sections, and carries
 * out the page-wide actions those sections call. Work outside the page goes through functions read
 * from settingsPageServicesProvider. Results are stored in members and announced with
 * stateChanged, so a listener reads the members again after the signal. A background service
 * change and an update check both end by starting a fresh read instead of assuming the new value.
 */
#include "features/settings/hub/settings_page.h"

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page_services.h"
#include "features/network_settings/presentation/network_settings_section.h"
#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"

#include "core/router/app_router.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_scroll_list.h"
#include "core/settings_rows/settings_state_part.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace tolvane {

// Both references are set before the body runs, because the sections built there receive the page
// and ask it for its scope and router at once.
SettingsPage::SettingsPage(ProviderContainer& scope, AppRouter& router, QWidget* parent)
    : QWidget(parent), scope_(scope), router_(router)
{
    setObjectName(QStringLiteral("settings_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = columnLayout({24, 16, 24, 4});
    bar->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.title")),
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)));
    // The title goes into the outer layout and not into the list, so it stays in place while the
    // sections scroll.
    outer->addLayout(bar);

    QVBoxLayout* column = nullptr;
    // The call fills in column, which is null until then; sections can be added only after it.
    QWidget* list = settingsScrollList(&column, QStringLiteral("settings_page_list"));
    // The list scrolls from the keyboard too, and is spoken as the page it holds.
    list->setAccessibleName(tolvane::tr(QStringLiteral("settings.title")));
    outer->addWidget(list, 1);

    column->addWidget(buildPromotionRow(*this));
    column->addWidget(new SettingsAccountSection(*this));
    column->addWidget(new SettingsStorageSection(*this));
    column->addWidget(new SettingsAppearanceSection(*this));
    // The LAN synthesis consent panel, only while signed in.
    auto* lanConsent = new SettingsStatePart([this] { return new VoiceLanConsentPanel(scope_, QString()); });
    column->addWidget(lanConsent);
    // Bound after the panel's part has its place in the column, as a state part shows only there.
    bindValue(lanConsent, {scope_, isLoggedInProvider}, [this] { return scope_.read(isLoggedInProvider); },
        &SettingsStatePart::setShown);
    // The callback holds a guarded pointer, so a location that arrives after the router is gone is
    // dropped.
    QPointer<AppRouter> shown(&router_);
    column->addWidget(new NetworkSettingsSection(scope_, [shown](const QString& location) {
        if (shown)
            shown->push(location);
    }));
    column->addWidget(new SettingsAiSection(*this));
    column->addWidget(buildPluginSection(*this));
    column->addWidget(new SettingsAboutSection(*this));
    // Takes up spare height, so short content stays at the top of a tall window.
    column->addStretch(1);

    // Both reads start after the sections exist, so a section connected to stateChanged does not
    // miss the first result.
    readNodeAgentVersion();
    readBackgroundService();
}

void SettingsPage::readNodeAgentVersion()
{
    const SettingsPageServices& services = scope_.read(settingsPageServicesProvider);
    launchGuarded(this, services.installedVersion(), [this](QString version) {
        // Stored before the signal, so a slot that reads the version back gets the new one.
        nodeAgentVersion_ = version;
        emit stateChanged();
    });
}

void SettingsPage::readBackgroundService()
{
    const SettingsPageServices& services = scope_.read(settingsPageServicesProvider);
    launchGuarded(this, services.isBackgroundServiceEnabled(), [this](bool enabled) {
        backgroundServiceEnabled_ = enabled;
        emit stateChanged();
    });
}

void SettingsPage::setBackgroundServiceMode(bool enabled)
{
    // A second request during a change is dropped, not queued: asking for off while on is still
    // being applied has no effect and gives no message.
    if (busy_) {
        return;
    }
    busy_ = true;
    // Announces the busy state before the work begins, so listeners can show it for the whole
    // change.
    emit stateChanged();
    QPointer<SettingsPage> self(this);
    std::function<QCoro::Task<void>(bool)> change = scope_.read(settingsPageServicesProvider).setBackgroundServiceEnabled;
    launchGuarded([self, change, enabled]() -> QCoro::Task<void> {
        bool changed = true;
        try {
            QCoro::Task<void> changing = change(enabled);
            co_await std::move(changing);
        } catch (...) {
            // Any exception becomes a plain failure flag. If it left the coroutine here, the lines
            // that clear busy_ would be skipped and later requests would be refused.
            changed = false;
        }
        // The page may have been destroyed during the wait, so no member is touched before this
        // test.
        if (!self) {
            co_return;
        }
        AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
        if (changed) {
            // Not waited for: the read stores its value and emits by itself when it is done.
            self->readBackgroundService();
            feedback.success(tolvane::tr(enabled ? QStringLiteral("settings.about.background_service.enabled")
                                                 : QStringLiteral("settings.about.background_service.disabled")));
        } else {
            feedback.error(tolvane::tr(QStringLiteral("settings.about.background_service.failed")));
        }
        // Reached after success and failure alike. After a failure backgroundServiceEnabled_ still
        // has its old value, and the signal lets listeners return to it.
        self->busy_ = false;
        emit self->stateChanged();
    });
}

void SettingsPage::checkForUpdates()
{
    QPointer<SettingsPage> self(this);
    auto show = scope_.read(settingsPageServicesProvider).showClientUpdates;
    launchGuarded([self, show]() -> QCoro::Task<void> {
        QCoro::Task<void> showing = show(self.data(), self->scope_);
        co_await std::move(showing);
        if (self) {
            // The version is read again whatever the user chose, since the shown task returns no
            // result. If it throws, this step is skipped.
            self->readNodeAgentVersion();
        }
    });
}

// The page changes nothing itself here; its sections follow a logout through isLoggedInProvider.
void SettingsPage::confirmLogout()
{
    auto confirm = scope_.read(settingsPageServicesProvider).confirmLogout;
    launchGuarded(confirm(this, scope_));
}

} // namespace tolvane
