#pragma once

// The frame of a plug-in kind's settings page: a header with the kind's icon, the plug-in's name,
// the connection chip and the live run-status badge; a tab bar of the kind's tabs (chosen once
// from the two flags) over their views; and the kind's operation notices, each shown once and
// then cleared.

#include "features/plugin_settings/frame/plugin_page_layout.h"
#include "features/plugins/presentation/settings/plugin_settings_page.h"

#include "core/state/subscription.h"

#include <functional>

namespace tolvane {

class ConnectionChip;
class PluginStatusBadge;

// Builds the view of one tab.
using PluginTabViewBuilder = std::function<QWidget*(ProviderContainer&, const InstalledPlugin&, PluginTabRole)>;

class PluginSettingsFrame : public PluginSettingsPage {
    Q_OBJECT
public:
    PluginSettingsFrame(ProviderContainer& scope, InstalledPlugin plugin, PluginSettingsOptions options,
        PluginPageLayout layout, const PluginTabViewBuilder& buildTab, QWidget* parent = nullptr);

    const PluginPageLayout& layout() const { return layout_; }
    ConnectionChip* chip() const { return chip_; }
    // Null while the runtime status loads or failed.
    PluginStatusBadge* badge() const;
    QWidget* tabView(int index) const;

private:
    void showChip();
    void showBadge();
    void onOperation();

    ProviderContainer& scope_;
    InstalledPlugin plugin_;
    PluginPageLayout layout_;
    ConnectionChip* chip_;
    QWidget* badgeSlot_;
    PluginStatusBadge* badge_ = nullptr;
    Subscription statusWatch_;
    Subscription channelWatch_;
    Subscription operationWatch_;
    Subscription connectionWatch_;
};

} // namespace tolvane
