#pragma once

// Developer mode ("developer_mode_enabled") and experimental features
// ("experimental_features_enabled") as the node agent stores them: on only for the exact text
// "true"; missing, unreadable or any other text is off. Read once when first watched, again only
// after a change.
//
//   bool on = settingFlagOn(scope.read(developerModeProvider).state());   // loading or failed: off
//   bool stored = co_await DeveloperSettingsActions(scope).setDeveloperMode(true);

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ProviderContainer;

inline const QString kDeveloperModeSettingKey = QStringLiteral("developer_mode_enabled");
inline const QString kExperimentalFeaturesSettingKey = QStringLiteral("experimental_features_enabled");

using SettingFlagNotifier = AsyncValueNotifier<bool>;

// Both read through the app's user-settings client (userSettingsGatewayProvider).
extern const NotifierProvider<SettingFlagNotifier> developerModeProvider;
extern const NotifierProvider<SettingFlagNotifier> experimentalFeaturesProvider;

// Only a loaded true is on.
bool settingFlagOn(const AsyncValue<bool>& value);
// The stored text as a flag: exactly "true".
bool settingTextIsOn(const std::optional<QString>& stored);

class DeveloperSettingsActions {
public:
    explicit DeveloperSettingsActions(ProviderContainer& scope) : scope_(scope) {}

    // Stores "true" or "false", then makes the value be read again whether or not it was stored,
    // so every screen shows what the node agent holds. True when stored.
    QCoro::Task<bool> setDeveloperMode(bool enabled);
    QCoro::Task<bool> setExperimentalFeatures(bool enabled);

private:
    QCoro::Task<bool> store(QString key, bool enabled, const NotifierProvider<SettingFlagNotifier>& value);

    ProviderContainer& scope_;
};

} // namespace tolvane
