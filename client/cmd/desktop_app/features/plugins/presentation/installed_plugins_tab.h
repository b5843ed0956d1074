#pragma once

// The installed tab: shimmer tiles while the list loads, the failure with a retry, the empty view
// that leads to the market, or one card per plug-in (see orderedForCards), each showing the live
// run status of its worker type, or that the local service is unreachable while it is.

#include "features/plugins/domain/installed_plugin.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class InstalledPluginCard;
class ProviderContainer;

class InstalledPluginsTab : public QWidget {
    Q_OBJECT
public:
    InstalledPluginsTab(ProviderContainer& scope, std::function<void()> onBrowseMarket,
        std::function<void(const InstalledPlugin&)> onOpenSettings, QWidget* parent = nullptr);

    QList<InstalledPluginCard*> cards() const;
    // Loads the list and every runtime status again.
    void refresh();

private:
    void rebuild();
    // Runtime statuses settle one by one; their changes are gathered into one rebuild.
    void scheduleRebuild();
    void confirmUninstall(const InstalledPlugin& plugin);

    ProviderContainer& scope_;
    std::function<void()> onBrowseMarket_;
    std::function<void(const InstalledPlugin&)> onOpenSettings_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    Subscription listWatch_;
    Subscription liveWatch_;
    Subscription operationWatch_;
    Subscription connectionWatch_;
    std::vector<Subscription> runtimeWatches_;
    bool rebuildPending_ = false;
};

} // namespace tolvane
