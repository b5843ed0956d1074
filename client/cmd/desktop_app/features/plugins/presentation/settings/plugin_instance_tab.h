#pragma once

// The Instance tab of a plug-in's settings page: the hardware monitor card of its worker, given a
// new client whenever the worker's channel comes or goes.

#include "features/plugins/domain/plugin_enums.h"

#include <QWidget>

namespace tolvane {

class HardwareMonitorCard;
class ProviderContainer;

class PluginInstanceTab : public QWidget {
    Q_OBJECT
public:
    PluginInstanceTab(ProviderContainer& scope, WorkerType workerType, QWidget* parent = nullptr);

    HardwareMonitorCard* card() const { return card_; }
    // Builds the client again from the worker's current channel.
    void refreshClient();

private:
    ProviderContainer& scope_;
    WorkerType workerType_;
    HardwareMonitorCard* card_;
};

} // namespace tolvane
