/*
 * Fills the settings page's service table with callables that forward to the update service, the
 * node agent supervisor, the account dialogs and the authorization refresh. Building the table
 * starts none of that work: each callable looks up its singleton or opens its dialog only when it
 * is called. The callables capture nothing, so the table keeps no page or container alive and
 * takes both as arguments instead.
 */
#include "features/settings/hub/settings_page_services.h"

#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/presentation/signout/device_logout_dialog.h"
#include "features/auth/state/authorization_refresh.h"

#include "core/client_update/client_update_service.h"
#include "core/client_update/presentation/show_client_updates.h"
#include "core/update/process/node_agent_supervisor.h"

#include <QPointer>

namespace tolvane {

const Provider<SettingsPageServices> settingsPageServicesProvider{"settingsPageServicesProvider", [](Ref&) {
    SettingsPageServices services;
    services.installedVersion = []() -> QCoro::Task<QString> {
        QCoro::Task<QString> reading = ClientUpdateService::instance().installedVersion();
        co_return co_await std::move(reading);
    };
    services.isBackgroundServiceEnabled = []() -> QCoro::Task<bool> {
        QCoro::Task<bool> reading = NodeAgentSupervisor::instance().isBackgroundServiceEnabled();
        co_return co_await std::move(reading);
    };
    // An exception from the supervisor passes through the await into the returned task, so the
    // caller meets the failure where it awaits the change.
    services.setBackgroundServiceEnabled = [](bool enabled) -> QCoro::Task<void> {
        QCoro::Task<void> changing = NodeAgentSupervisor::instance().setBackgroundServiceEnabled(enabled);
        co_await std::move(changing);
    };
    services.showClientUpdates = [](QWidget* parent, ProviderContainer& scope) {
        return tolvane::showClientUpdates(parent, scope, true);
    };
    services.showLogin = [](QWidget* parent, ProviderContainer& scope) { return showAuthLoginDialog(parent, scope); };
    services.confirmLogout = [](QWidget* parent, ProviderContainer& scope) {
        return showDeviceLogoutDialog(parent, scope, true);
    };
    // The QPointer is made at the call and turns null if the context object is destroyed while the
    // refresh is still running.
    services.refreshAuthorization = [](ProviderContainer& scope, QObject* context) {
        return tolvane::refreshAuthorization(scope, QPointer<QObject>(context));
    };
    return services;
}};

} // namespace tolvane
