/*
 * Keeps two stored switches as asynchronous flags. Each provider builds a notifier that loads its
 * key through the user settings gateway and turns the text into a bool. A change is written
 * through the same gateway and then invalidates the matching provider, so the next state comes
 * from the store and not from the requested value.
 */
#include "features/settings/developer/state/developer_settings.h"

#include "features/ai_workspace/state/llm_workspace_root.h"

#include "core/state/provider_container.h"

namespace tolvane {

namespace {

// The key is taken by value so that the coroutine owns it while it is suspended.
QCoro::Task<bool> readFlag(LanguageSettingsGateway* settings, QString key)
{
    const std::optional<QString> stored = co_await settings->getSetting(std::move(key));
    co_return settingTextIsOn(stored);
}

std::unique_ptr<SettingFlagNotifier> flagNotifier(Ref& ref, const QString& key)
{
    auto notifier = std::make_unique<SettingFlagNotifier>();
    notifier->load(readFlag(ref.read(userSettingsGatewayProvider), key));
    return notifier;
}

} // namespace

const NotifierProvider<SettingFlagNotifier> developerModeProvider{"developerModeProvider",
    [](Ref& ref) { return flagNotifier(ref, kDeveloperModeSettingKey); }, {&userSettingsGatewayProvider}};

const NotifierProvider<SettingFlagNotifier> experimentalFeaturesProvider{"experimentalFeaturesProvider",
    [](Ref& ref) { return flagNotifier(ref, kExperimentalFeaturesSettingKey); }, {&userSettingsGatewayProvider}};

bool settingFlagOn(const AsyncValue<bool>& value)
{
    // Loading and failure are ruled out first because a state can still carry an earlier value
    // during a reload; value() is read only once hasValue() holds.
    return !value.isLoading() && !value.hasError() && value.hasValue() && value.value();
}

bool settingTextIsOn(const std::optional<QString>& stored)
{
    // The comparison is case-sensitive and nothing is trimmed: "True", "1" and "true " all read as
    // off.
    return stored && *stored == QLatin1String("true");
}

QCoro::Task<bool> DeveloperSettingsActions::setDeveloperMode(bool enabled)
{
    return store(kDeveloperModeSettingKey, enabled, developerModeProvider);
}

QCoro::Task<bool> DeveloperSettingsActions::setExperimentalFeatures(bool enabled)
{
    return store(kExperimentalFeaturesSettingKey, enabled, experimentalFeaturesProvider);
}

QCoro::Task<bool> DeveloperSettingsActions::store(QString key, bool enabled,
                                                  const NotifierProvider<SettingFlagNotifier>& value)
{
    // Bound before the suspension, so the lines after co_await need no member of this object,
    // which may be a short-lived temporary.
    ProviderContainer& scope = scope_;
    LanguageSettingsGateway* settings = scope.read(userSettingsGatewayProvider);
    const bool stored = co_await settings->setSetting(std::move(key),
        enabled ? QStringLiteral("true") : QStringLiteral("false"));
    scope.invalidate(value);
    co_return stored;
}

} // namespace tolvane
