#pragma once

// One installed plug-in: its category symbol, name, version and run-status badge, description,
// the runtime box and last error once the worker's runtime status has been fetched, first tags and
// controls. A tap anywhere but the controls opens its settings. The fetched runtime status, when
// there is one, decides the run status shown; while the local service cannot be reached the badge
// says so instead, as no run status is known then.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"
#include "features/plugins/domain/plugin_runtime_status.h"

#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

#include <functional>
#include <optional>

namespace tolvane {

class FlowLayout;
class InstalledPluginControls;
class PluginRuntimeSelector;
class PluginStatusBadge;
class ProviderContainer;

// The category's symbol and colour, shared with the market cards.
QString pluginCategoryGlyph(PluginCategory category);
ColorFn pluginCategoryColor(PluginCategory category);

class InstalledPluginCard : public QFrame {
    Q_OBJECT
public:
    // The presses act on the plug-in the card shows when they come.
    InstalledPluginCard(ProviderContainer& scope, InstalledPlugin plugin, std::optional<PluginRuntimeStatus> runtimeStatus,
        const PluginOperationState& operation, bool serviceReachable, std::function<void(const InstalledPlugin&)> onOpenSettings,
        std::function<void(const InstalledPlugin&)> onUninstall, QWidget* parent = nullptr);

    // Sets the card to the plug-in's new values, its run status and the operation running, in place.
    void setState(InstalledPlugin plugin, std::optional<PluginRuntimeStatus> runtimeStatus, const PluginOperationState& operation,
        bool serviceReachable);

    const InstalledPlugin& plugin() const { return plugin_; }
    PluginRunStatus effectiveStatus() const;
    PluginStatusBadge* badge() const { return badge_; }
    InstalledPluginControls* controls() const { return controls_; }
    // The runtime box, while a runtime status is known.
    PluginRuntimeSelector* runtimeSelector() const { return runtimeStatus_ ? runtime_ : nullptr; }
    // "最近错误：…", when the runtime status carries an error.
    QString lastErrorText() const;

signals:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showRuntime();
    void showTags();

    ProviderContainer& scope_;
    InstalledPlugin plugin_;
    std::optional<PluginRuntimeStatus> runtimeStatus_;
    bool operationRunning_;
    std::function<void(const InstalledPlugin&)> onOpenSettings_;
    std::function<void(const InstalledPlugin&)> onUninstall_;
    PluginStatusBadge* badge_;
    KeyedWidgets<QString, QLabel> tagChips_;
    QStringList tagsShown_;
    QVBoxLayout* column_ = nullptr;
    FlowLayout* tags_ = nullptr;
    InstalledPluginControls* controls_ = nullptr;
    PluginRuntimeSelector* runtime_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* lastError_ = nullptr;
};

} // namespace tolvane
