#pragma once

// The available tab: the operation's error banner, the catalogue notice with its refresh, and one
// card per catalogue entry with its one action (install through the plan dialog, update, or
// uninstall). The catalogue is all or nothing: a failure shows only "加载失败" and a retry.

#include "features/plugins/domain/plugin_info.h"

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class MarketPluginsTab : public QWidget {
    Q_OBJECT
public:
    explicit MarketPluginsTab(ProviderContainer& scope, QWidget* parent = nullptr);

    void install(const MarketPlugin& entry);
    // The details dialog of the entry, as a tap on its card opens it.
    void showDetails(const MarketPlugin& entry);

private:
    void rebuild();
    void update(const MarketPlugin& entry);
    void uninstall(const MarketPlugin& entry);
    QWidget* card(const MarketPlugin& entry);

    ProviderContainer& scope_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    Subscription catalogWatch_;
    Subscription operationWatch_;
};

} // namespace tolvane
