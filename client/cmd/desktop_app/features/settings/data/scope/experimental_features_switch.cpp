/*
 * Mirrors one stored text setting as a boolean state, read when the notifier is built and again
 * after a write. set() never publishes the requested value itself: it awaits reload(), so the
 * state comes from what the gateway reads back.
 */
#include "features/settings/data/scope/experimental_features_switch.h"

#include "features/model_config/workspace/llm_workspace_root.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

ExperimentalFeaturesSwitch::ExperimentalFeaturesSwitch(LanguageSettingsGateway* settings) : settings_(settings)
{
    launchGuarded(reload());
}

QCoro::Task<void> ExperimentalFeaturesSwitch::reload()
{
    QPointer<ExperimentalFeaturesSwitch> self(this);
    ExperimentalFeaturesState loading = state();
    // Only the flag changes, so enabled keeps its earlier value during a repeated read.
    loading.loading = true;
    setState(loading);
    std::optional<QString> value;
    // Without a gateway value stays empty: loading ends and enabled is left as it was.
    if (settings_) {
        QCoro::Task<std::optional<QString>> reading = settings_->getSetting(QString::fromLatin1(kKey));
        value = co_await std::move(reading);
    }
    if (!self) {
        co_return;
    }
    // A failed read keeps the last known value.
    ExperimentalFeaturesState next = self->state();
    next.loading = false;
    if (value) {
        // An exact match, so "True" or "1" gives false.
        next.enabled = *value == QStringLiteral("true");
    }
    self->setState(next);
}

QCoro::Task<bool> ExperimentalFeaturesSwitch::set(bool enabled)
{
    QPointer<ExperimentalFeaturesSwitch> self(this);
    bool stored = false;
    if (settings_) {
        QCoro::Task<bool> writing =
            settings_->setSetting(QString::fromLatin1(kKey), enabled ? QStringLiteral("true") : QStringLiteral("false"));
        stored = co_await std::move(writing);
    }
    // Reads back even after a failed write, so the switch returns to the stored value.
    if (self) {
        QCoro::Task<void> reading = self->reload();
        co_await std::move(reading);
    }
    co_return stored;
}

const NotifierProvider<ExperimentalFeaturesSwitch> experimentalFeaturesSwitchProvider{
    "experimentalFeaturesSwitchProvider",
    [](Ref& ref) { return std::make_unique<ExperimentalFeaturesSwitch>(ref.read(userSettingsGatewayProvider)); },
    {&userSettingsGatewayProvider}};

} // namespace tolvane
