#pragma once

// The plug-in manager: the installed plug-ins and the market in two tabs, covered by the operation
// overlay while an operation runs. Success and error texts of the operations go to the app's
// feedback once each. The settings hub and the node-agent diagnostics push it.
//
//   auto* page = new PluginManagerPage(scope, {.showDebugTab = developerMode, .showInstanceTab = false});
//   connect(page, &PluginManagerPage::backRequested, ...);

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_operation_state.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class InstalledPluginsTab;
class MarketPluginsTab;
class PluginOperationOverlay;
class PluginSettingsPage;
class ProviderContainer;

struct PluginManagerPageOptions {
    bool showDebugTab = false;
    bool showInstanceTab = false;
};

class PluginManagerPage : public QWidget {
    Q_OBJECT
public:
    PluginManagerPage(ProviderContainer& scope, PluginManagerPageOptions options, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }
    InstalledPluginsTab* installedTab() const { return installed_; }
    MarketPluginsTab* marketTab() const { return market_; }
    PluginOperationOverlay* overlay() const { return overlay_; }
    void selectTab(int index);
    // The settings page on show, if one is.
    PluginSettingsPage* settingsPage() const;

signals:
    void backRequested();
    // A plug-in kind with a settings page was tapped; the page shows it over itself.
    void settingsRequested(const InstalledPlugin& plugin, bool showDebugTab, bool showInstanceTab);

private:
    void onOperationChanged();
    void openSettings(const InstalledPlugin& plugin);

    ProviderContainer& scope_;
    PluginManagerPageOptions options_;
    QStackedWidget* pages_ = nullptr;
    QTabBar* tabs_;
    QStackedWidget* contents_;
    InstalledPluginsTab* installed_;
    MarketPluginsTab* market_;
    PluginOperationOverlay* overlay_;
    std::optional<PluginOperationState> previous_;
    Subscription operationWatch_;
};

// Whether a worker type has a settings page, and whether that page takes the instance flag.
bool pluginHasSettingsPage(WorkerType type);
bool pluginSettingsTakeInstanceTab(WorkerType type);

} // namespace tolvane
