#pragma once

// The eight plug-in kinds' settings pages, each in the shared frame with its kind's tabs.
//
//   registerPluginSettingsPages();   // at start-up: the plug-in manager opens these pages

#include "features/plugin_settings/frame/plugin_settings_frame.h"

namespace tolvane {

// Null for a worker type without one of the eight pages.
PluginSettingsFrame* makeKindSettingsPage(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options);

QWidget* buildPluginTabView(ProviderContainer& scope, const InstalledPlugin& plugin, PluginTabRole role);

void registerPluginSettingsPages();

} // namespace tolvane
