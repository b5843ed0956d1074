#pragma once

// The eight plug-in kinds' settings pages, each in the shared frame with its kind's tabs; the
// image OCR, image embedding, text embedding and rerank tabs other than Model and Instance are
// placeholders until those kinds bring theirs.
//
//   registerPluginSettingsPages();   // at start-up: the plug-in manager opens these pages

#include "features/plugin_settings/frame/plugin_settings_frame.h"

namespace tolvane {

// Null for a worker type without one of the eight pages.
PluginSettingsFrame* makeKindSettingsPage(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options);

QWidget* buildPluginTabView(ProviderContainer& scope, const InstalledPlugin& plugin, PluginTabRole role);

void registerPluginSettingsPages();

// The tabs of a kind whose views live in a feature of their own (the analysis console); they
// take the place of the placeholders.
void setKindTabViewBuilder(brivanta::client::common::WorkerType workerType, PluginTabViewBuilder builder);

} // namespace tolvane
