#pragma once

// What the settings page asks of the client runtime: the node agent's installed version, its
// background-service mode, the update dialog and the account dialogs. The production ones by
// default; tests override the provider.

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct SettingsPageServices {
    std::function<QCoro::Task<QString>()> installedVersion;
    std::function<QCoro::Task<bool>()> isBackgroundServiceEnabled;
    // Ends once the node agent runs in the mode and is ready; throws after restoring the old mode.
    std::function<QCoro::Task<void>(bool)> setBackgroundServiceEnabled;
    // Checks for updates and shows the update dialog until it is closed.
    std::function<QCoro::Task<void>(QWidget*, ProviderContainer&)> showClientUpdates;
    std::function<QCoro::Task<void>(QWidget*, ProviderContainer&)> showLogin;
    std::function<QCoro::Task<void>(QWidget*, ProviderContainer&)> confirmLogout;
    std::function<QCoro::Task<void>(ProviderContainer&, QObject*)> refreshAuthorization;
};

extern const Provider<SettingsPageServices> settingsPageServicesProvider;

} // namespace tolvane
