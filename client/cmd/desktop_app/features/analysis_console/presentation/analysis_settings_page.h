#pragma once

// The analysis plug-in's settings page: the shared plug-in frame with the Model, Instance,
// Debug and Config tabs of the analysis console; only the shown tab's view exists.
//
//   registerAnalysisConsolePages();   // at start-up, after registerPluginSettingsPages()

#include "features/plugin_settings/frame/plugin_page_layout.h"

class QWidget;

namespace tolvane {

class ProviderContainer;
struct InstalledPlugin;

QWidget* buildAnalysisTabView(ProviderContainer& scope, const InstalledPlugin& plugin, PluginTabRole role);

void registerAnalysisConsolePages();

} // namespace tolvane
