#pragma once

// The hardware monitor card of a kind's worker, handed each new monitoring client of the kind's
// value (none while the worker is not running).

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/state/subscription.h"

#include <QWidget>

namespace tolvane {

class HardwareMonitorCard;
class ProviderContainer;

class PluginInstanceMonitor : public QWidget {
    Q_OBJECT
public:
    PluginInstanceMonitor(ProviderContainer& scope, const Provider<HardwareClient>& client, QWidget* parent = nullptr);

    HardwareMonitorCard* card() const { return card_; }

private:
    HardwareMonitorCard* card_;
    Subscription watch_;
};

} // namespace tolvane
