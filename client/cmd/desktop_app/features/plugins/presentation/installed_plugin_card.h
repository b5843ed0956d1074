#pragma once

// One installed plug-in: its category symbol, name, version and run-status badge, description,
// first tags and controls. A tap anywhere but the controls opens its settings.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"

#include "core/widgets/themed_text.h"

#include <QFrame>

#include <functional>

namespace tolvane {

class InstalledPluginControls;
class PluginStatusBadge;
class ProviderContainer;

// The category's symbol and colour, shared with the market cards.
QString pluginCategoryGlyph(PluginCategory category);
ColorFn pluginCategoryColor(PluginCategory category);

class InstalledPluginCard : public QFrame {
    Q_OBJECT
public:
    InstalledPluginCard(ProviderContainer& scope, InstalledPlugin plugin, const PluginOperationState& operation,
        std::function<void()> onOpenSettings, std::function<void()> onUninstall, QWidget* parent = nullptr);

    const InstalledPlugin& plugin() const { return plugin_; }
    PluginStatusBadge* badge() const { return badge_; }
    InstalledPluginControls* controls() const { return controls_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InstalledPlugin plugin_;
    std::function<void()> onOpenSettings_;
    PluginStatusBadge* badge_;
    InstalledPluginControls* controls_;
};

} // namespace tolvane
