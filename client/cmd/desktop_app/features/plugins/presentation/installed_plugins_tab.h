#pragma once

// The installed tab: shimmer tiles while the list loads, the failure with a retry, the empty view
// that leads to the market, or one card per plug-in (see orderedForCards), each showing the live
// run status of its worker type, or that the local service is unreachable while it is.

#include "features/plugins/domain/installed_plugin.h"

#include "features/plugins/domain/plugin_runtime_status.h"
#include "features/plugins/presentation/installed_plugin_card.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace tolvane {

class EmptyState;
class ProviderContainer;

class InstalledPluginsTab : public QWidget {
    Q_OBJECT
public:
    InstalledPluginsTab(ProviderContainer& scope, std::function<void()> onBrowseMarket,
        std::function<void(const InstalledPlugin&)> onOpenSettings, QWidget* parent = nullptr);

    QList<InstalledPluginCard*> cards() const;
    // Loads the list and every runtime status again.
    void refresh();

signals:
    // The list, a live status, the operation or the connection changed: the parts set themselves.
    void listChanged();

private:
    // Brings the cards to the list, each kept by its plug-in.
    void showList();
    // Runtime statuses settle one by one; their changes are gathered into one pass.
    void scheduleShowList();
    QWidget* stateInSight() const;
    void watchRuntimes(const QList<InstalledPlugin>& plugins);
    std::optional<PluginRuntimeStatus> runtimeOf(const InstalledPlugin& plugin) const;
    InstalledPlugin shownPlugin(const InstalledPlugin& entry) const;
    InstalledPluginCard* makeCard(const InstalledPlugin& entry);
    void setCard(InstalledPluginCard* card, const InstalledPlugin& entry);
    void confirmUninstall(const InstalledPlugin& plugin);

    ProviderContainer& scope_;
    std::function<void()> onBrowseMarket_;
    std::function<void(const InstalledPlugin&)> onOpenSettings_;
    QStackedWidget* states_;
    QWidget* loading_ = nullptr;
    EmptyState* failed_ = nullptr;
    EmptyState* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    KeyedWidgets<InstalledPlugin, InstalledPluginCard> cards_;
    Subscription listWatch_;
    Subscription liveWatch_;
    Subscription operationWatch_;
    Subscription connectionWatch_;
    std::map<QString, Subscription> runtimeWatches_;
    bool showPending_ = false;
};

} // namespace tolvane
