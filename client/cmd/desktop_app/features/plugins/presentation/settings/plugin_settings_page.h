#pragma once

// The settings page of one installed plug-in, by its worker type: a header with its name and run
// status, and its tabs. The Model tab is the model lifecycle card; the Instance tab (when asked
// for and the kind has one), the Debug tab (when asked for) and the Config tab are placeholders
// until the plug-in kinds' own settings bring them. Each tab is one entry of `tabsFor`, so a kind
// replaces or adds its tabs there.

#include "features/plugins/domain/installed_plugin.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class ProviderContainer;

struct PluginSettingsTab {
    QString key;
    QString title;
    std::function<QWidget*()> build;
};

struct PluginSettingsOptions {
    bool showDebugTab = false;
    bool showInstanceTab = false;
};

// The tabs of a kind's page, in order.
std::vector<PluginSettingsTab> pluginSettingsTabsFor(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options);

class PluginSettingsPage : public QWidget {
    Q_OBJECT
public:
    PluginSettingsPage(ProviderContainer& scope, InstalledPlugin plugin, PluginSettingsOptions options,
        QWidget* parent = nullptr);

    QStringList tabKeys() const;
    QTabBar* tabBar() const { return tabs_; }

signals:
    void backRequested();

protected:
    // For a kind's own frame, which builds its header and tabs itself.
    explicit PluginSettingsPage(QWidget* parent);

    QTabBar* tabs_;
    QStackedWidget* contents_;
    QStringList keys_;

private:
    Subscription connectionWatch_;
};

// The plug-in kinds' own settings pages, when registered at start-up; the page above otherwise.
using PluginSettingsPageFactory =
    std::function<PluginSettingsPage*(ProviderContainer&, const InstalledPlugin&, PluginSettingsOptions)>;
void setPluginSettingsPageFactory(PluginSettingsPageFactory factory);
PluginSettingsPage* makePluginSettingsPage(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options);

} // namespace tolvane
