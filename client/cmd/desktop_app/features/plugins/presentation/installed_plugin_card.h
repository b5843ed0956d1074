#pragma once

// One installed plug-in: its category symbol, name, version and run-status badge, description,
// the runtime box and last error once the worker's runtime status has been fetched, first tags and
// controls. A tap anywhere but the controls opens its settings. The fetched runtime status, when
// there is one, decides the run status shown; while the local service cannot be reached the badge
// says so instead, as no run status is known then.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"
#include "features/plugins/domain/plugin_runtime_status.h"

#include "core/widgets/text/themed_text.h"

#include <QFrame>

class QLabel;

#include <functional>
#include <optional>

namespace tolvane {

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
    InstalledPluginCard(ProviderContainer& scope, InstalledPlugin plugin, std::optional<PluginRuntimeStatus> runtimeStatus,
        const PluginOperationState& operation, bool serviceReachable, std::function<void()> onOpenSettings,
        std::function<void()> onUninstall, QWidget* parent = nullptr);

    const InstalledPlugin& plugin() const { return plugin_; }
    PluginRunStatus effectiveStatus() const;
    PluginStatusBadge* badge() const { return badge_; }
    InstalledPluginControls* controls() const { return controls_; }
    PluginRuntimeSelector* runtimeSelector() const { return runtime_; }
    // "最近错误：…", when the runtime status carries an error.
    QString lastErrorText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InstalledPlugin plugin_;
    std::optional<PluginRuntimeStatus> runtimeStatus_;
    std::function<void()> onOpenSettings_;
    PluginStatusBadge* badge_;
    InstalledPluginControls* controls_;
    PluginRuntimeSelector* runtime_ = nullptr;
    QLabel* lastError_ = nullptr;
};

} // namespace tolvane
