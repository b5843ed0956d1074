#include "features/settings/hub/settings_page.h"

#include "features/settings/hub/settings_page_services.h"
#include "features/settings/developer/developer_settings.h"
#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/real_name_status_provider.h"
#include "features/credits/data/credit_balance_notifier.h"
#include "features/network_settings/presentation/network_settings_section.h"
#include "features/storage_setup/state/profile_storage_providers.h"
#include "features/support/state/support_inbox_provider.h"
#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"

#include "core/router/app_router.h"
#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_scroll_list.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/out_of_sight.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

SettingsPage::SettingsPage(ProviderContainer& scope, AppRouter& router, QWidget* parent)
    : QWidget(parent), scope_(scope), router_(router)
{
    setObjectName(QStringLiteral("settings_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = columnLayout({24, 16, 24, 4});
    bar->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.title")),
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)));
    outer->addLayout(bar);

    QVBoxLayout* column = nullptr;
    QWidget* list = settingsScrollList(&column, QStringLiteral("settings_page_list"));
    // The list scrolls from the keyboard too, and is spoken as the page it holds.
    list->setAccessibleName(tolvane::tr(QStringLiteral("settings.title")));
    outer->addWidget(list, 1);

    addSection(column, [this] { return buildPromotionRow(*this); }, {});
    addSection(column, [this] { return buildAccountSection(*this); },
        {&isLoggedInProvider, &authStatusProvider, &realNameStatusProvider, &authorizationRefreshProvider,
            &profileIdentityScopeProvider, &creditBalanceProvider});
    addSection(column, [this] { return buildStorageSection(*this); },
        {&isLoggedInProvider, &profileStorageConfigProvider, &profileStorageUsageProvider});
    // A change of theme mode changes no row of the section: its drop-down shows the new mode in
    // place. Building the section again in the middle of a switch cost a frame of its own.
    addSection(column, [this] { return buildAppearanceSection(*this); },
        {&themeFamilyProvider, &languageProvider, &developerModeProvider, &experimentalFeaturesProvider});
    watches_.push_back(scope_.listen(themeModeProvider, this, [this] { showThemeMode(); }));
    addSection(column, [this]() -> QWidget* {
        if (!scope_.read(isLoggedInProvider)) {
            return nullptr;
        }
        return new VoiceLanConsentPanel(scope_, QString());
    }, {&isLoggedInProvider});
    addSection(column, [this] {
        QPointer<AppRouter> router(&router_);
        return new NetworkSettingsSection(scope_, [router](const QString& location) {
            if (router)
                router->push(location);
        });
    }, {});
    addSection(column, [this] { return buildAiSection(*this); }, {&developerModeProvider, &experimentalFeaturesProvider});
    addSection(column, [this] { return buildPluginSection(*this); }, {});
    aboutSlot_ = slots_.size();
    addSection(column, [this] { return buildAboutSection(*this); }, {&clientUpdateControllerProvider, &supportInboxProvider});
    column->addStretch(1);

    readNodeAgentVersion();
    readBackgroundService();
}

void SettingsPage::addSection(QVBoxLayout* column, std::function<QWidget*()> build,
                              std::initializer_list<const ProviderBase*> watched)
{
    auto* holder = columnLayout({0, 0, 0, 0});
    column->addLayout(holder);
    const size_t index = slots_.size();
    slots_.push_back(Slot{holder, std::move(build), {}});
    for (const ProviderBase* provider : watched) {
        watches_.push_back(scope_.listen(*provider, this, [this, index] { rebuild(index); }));
    }
    rebuild(index);
}

void SettingsPage::rebuild(size_t index)
{
    Slot& slot = slots_[index];
    // A page kept behind the one in front builds a changed section once, when it is shown: the
    // support inbox's refresh alone rebuilt the hidden about section twice every half minute.
    if (isOutOfSight(this)) {
        if (!slot.waitsForShow) {
            slot.waitsForShow = true;
            onNextShow(this, [this, index] {
                slots_[index].waitsForShow = false;
                rebuild(index);
            });
        }
        return;
    }
    // Hiding the focused control would hand the focus to the next one and scroll the page to
    // it: the control that changed a setting keeps the focus in the section built again.
    QString focusedKey;
    QWidget* focused = QApplication::focusWidget();
    if (slot.current && focused && slot.current->isAncestorOf(focused)) {
        focusedKey = focused->objectName();
        focused->clearFocus();
    }
    if (slot.current) {
        slot.holder->removeWidget(slot.current);
        // A row's own handler may be what changed the state: let it return first.
        slot.current->hide();
        slot.current->deleteLater();
    }
    slot.current = slot.build();
    if (slot.current) {
        slot.holder->addWidget(slot.current);
        if (!focusedKey.isEmpty()) {
            if (auto* again = slot.current->findChild<QWidget*>(focusedKey)) {
                again->setFocus(Qt::OtherFocusReason);
            }
        }
    }
}

void SettingsPage::showThemeMode()
{
    const auto* dropdown = findChild<QComboBox*>(QStringLiteral("settings_theme_mode_dropdown"));
    for (QWidget* w = dropdown ? dropdown->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* row = qobject_cast<SettingsDropdownRow*>(w)) {
            row->setValue(int(scope_.read(themeModeProvider).state()));
            return;
        }
    }
}

void SettingsPage::rebuildAbout()
{
    rebuild(aboutSlot_);
}

void SettingsPage::readNodeAgentVersion()
{
    const SettingsPageServices& services = scope_.read(settingsPageServicesProvider);
    launchGuarded(this, services.installedVersion(), [this](QString version) {
        nodeAgentVersion_ = version;
        rebuildAbout();
    });
}

void SettingsPage::readBackgroundService()
{
    const SettingsPageServices& services = scope_.read(settingsPageServicesProvider);
    launchGuarded(this, services.isBackgroundServiceEnabled(), [this](bool enabled) {
        backgroundServiceEnabled_ = enabled;
        rebuildAbout();
    });
}

void SettingsPage::setBackgroundServiceMode(bool enabled)
{
    if (busy_) {
        return;
    }
    busy_ = true;
    rebuildAbout();
    QPointer<SettingsPage> self(this);
    std::function<QCoro::Task<void>(bool)> change = scope_.read(settingsPageServicesProvider).setBackgroundServiceEnabled;
    launchGuarded([self, change, enabled]() -> QCoro::Task<void> {
        bool changed = true;
        try {
            QCoro::Task<void> changing = change(enabled);
            co_await std::move(changing);
        } catch (...) {
            changed = false;
        }
        if (!self) {
            co_return;
        }
        AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
        if (changed) {
            self->readBackgroundService();
            feedback.success(tolvane::tr(enabled ? QStringLiteral("settings.about.background_service.enabled")
                                                 : QStringLiteral("settings.about.background_service.disabled")));
        } else {
            feedback.error(tolvane::tr(QStringLiteral("settings.about.background_service.failed")));
        }
        self->busy_ = false;
        self->rebuildAbout();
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
            self->readNodeAgentVersion();
        }
    });
}

void SettingsPage::confirmLogout()
{
    auto confirm = scope_.read(settingsPageServicesProvider).confirmLogout;
    launchGuarded(confirm(this, scope_));
}

} // namespace tolvane
