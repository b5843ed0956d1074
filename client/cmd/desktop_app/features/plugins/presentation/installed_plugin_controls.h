#pragma once

// The start or stop button and the more-actions menu (restart, rollback, automatic start,
// uninstall) of an installed plug-in's card; only a spinner while any operation runs.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class InstalledPluginControls : public QWidget {
    Q_OBJECT
public:
    InstalledPluginControls(ProviderContainer& scope, InstalledPlugin plugin, PluginRunStatus status,
        const PluginOperationState& operation, std::function<void()> onUninstall, QWidget* parent = nullptr);

    // Sets the controls to the plug-in's new state and the operation running, in place.
    void setState(InstalledPlugin plugin, PluginRunStatus status, const PluginOperationState& operation);

    // The menu's entries, in order (none while an operation runs or the worker is starting).
    QStringList menuEntries() const;
    // The start or the stop button in sight; none while busy or when neither applies.
    QToolButton* primaryButton() const;
    QMenu* menu() const { return showsControls() ? menu_ : nullptr; }

signals:
    void stateChanged();

private:
    bool showsControls() const;
    static bool isBusy(PluginRunStatus status);
    static bool startsFrom(PluginRunStatus status);
    void showEntries();

    ProviderContainer& scope_;
    InstalledPlugin plugin_;
    PluginRunStatus status_;
    bool operationRunning_;
    QToolButton* start_ = nullptr;
    QToolButton* stop_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* restart_ = nullptr;
    QAction* rollback_ = nullptr;
    QAction* autoStartOff_ = nullptr;
    QAction* autoStartOn_ = nullptr;
    QAction* uninstall_ = nullptr;
};

} // namespace tolvane
