#pragma once

// The start or stop button and the more-actions menu (restart, rollback, automatic start,
// uninstall) of an installed plug-in's card; only a spinner while any operation runs.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"

#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class InstalledPluginControls : public QWidget {
    Q_OBJECT
public:
    InstalledPluginControls(ProviderContainer& scope, InstalledPlugin plugin, PluginRunStatus status,
        const PluginOperationState& operation, std::function<void()> onUninstall, QWidget* parent = nullptr);

    // The menu's entries, in order (none while an operation runs or the worker is starting).
    QStringList menuEntries() const;
    QToolButton* primaryButton() const { return primary_; }
    QMenu* menu() const { return menu_; }

private:
    ProviderContainer& scope_;
    QToolButton* primary_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace tolvane
