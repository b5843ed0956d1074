#pragma once

// Asks before a plug-in is uninstalled, with two unticked boxes: also delete its settings, also
// delete its data. None when cancelled or dismissed.

#include "features/plugins/state/plugin_operation_notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class ResponsiveDialog;

// "卸载" writes the two ticks into `choice` and closes with true.
ResponsiveDialog* openPluginUninstallDialog(QWidget* parent, const QString& name,
    std::shared_ptr<PluginUninstallOptions> choice);
QCoro::Task<std::optional<PluginUninstallOptions>> showPluginUninstallDialog(QWidget* parent, QString name);

} // namespace tolvane
