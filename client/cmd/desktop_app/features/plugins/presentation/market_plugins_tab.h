#pragma once

// The available tab: the operation's error banner, the catalogue notice with its refresh, and one
// card per catalogue entry with its one action (install through the plan dialog, update, or
// uninstall). The catalogue is all or nothing: a failure shows only "加载失败" and a retry.

#include "features/plugins/domain/plugin_info.h"

#include "core/state/subscription.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>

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

signals:
    // The catalogue or the operation changed: the parts set themselves.
    void catalogChanged();

private:
    // Brings the cards to the catalogue, each kept by its plug-in.
    void showCatalog();
    void update(const MarketPlugin& entry);
    void uninstall(const MarketPlugin& entry);
    DesktopFocusOutline* card(const MarketPlugin& entry);
    void withEntry(const QString& pluginId, const std::function<void(const MarketPlugin&)>& act);

    ProviderContainer& scope_;
    KeyedWidgets<MarketPlugin, DesktopFocusOutline> cards_;
    QVBoxLayout* cardColumn_ = nullptr;
    Subscription catalogWatch_;
    Subscription operationWatch_;
};

} // namespace tolvane
