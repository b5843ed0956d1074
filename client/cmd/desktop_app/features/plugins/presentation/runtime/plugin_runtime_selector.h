#pragma once

// The box on an installed plug-in's card with the device and runtime its worker really runs on,
// why it fell back to the CPU and the repair for that, and the device preference menu.
//
//   auto* selector = new PluginRuntimeSelector(pluginId, status, !operationRunning,
//       [=](PluginDevicePreference p) { ... setDevicePreference(pluginId, p) ... }, [=] { repair(); });

#include "features/plugins/domain/plugin_runtime_status.h"

#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;

namespace tolvane {

// The fallback reason once it ran ("已使用 CPU") and the repair button's text.
QString pluginRuntimeReasonLabel(PluginRuntimeSelectionReason reason);
QString pluginRuntimeRepairLabel(PluginRuntimeSelectionReason reason);

class PluginRuntimeSelector : public QWidget {
    Q_OBJECT
public:
    PluginRuntimeSelector(QString pluginId, PluginRuntimeStatus status, bool enabled,
        std::function<void(PluginDevicePreference)> onPreferenceChanged, std::function<void()> onRepair,
        QWidget* parent = nullptr);

    // Sets the box to another status of the worker, in place.
    void setStatus(PluginRuntimeStatus status, bool enabled);

    // The repair, offered only while the worker runs degraded.
    QPushButton* repairButton() const { return status_.degraded ? repair_ : nullptr; }
    QPushButton* preferenceButton() const { return preference_; }
    QMenu* preferenceMenu() const { return menu_; }

signals:
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PluginRuntimeStatus status_;
    bool enabled_;
    QPushButton* repair_ = nullptr;
    QPushButton* preference_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace tolvane
