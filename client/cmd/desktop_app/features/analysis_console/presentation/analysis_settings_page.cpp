#include "features/analysis_console/presentation/analysis_settings_page.h"

#include "features/analysis_console/presentation/config/config_tab_page.h"
#include "features/analysis_console/presentation/debug/debug_tab_page.h"
#include "features/analysis_console/presentation/instance/instance_management_tab_page.h"
#include "features/analysis_console/presentation/model/model_management_tab_page.h"
#include "features/plugin_settings/plugin_settings_pages.h"

namespace tolvane {

QWidget* buildAnalysisTabView(ProviderContainer& scope, const InstalledPlugin&, PluginTabRole role)
{
    switch (role) {
    case PluginTabRole::config:
        return new ConfigTab(scope);
    case PluginTabRole::debug:
        return new DebugTab(scope);
    case PluginTabRole::instance:
        return new InstanceManagementTab(scope);
    case PluginTabRole::model:
        break;
    }
    return new ModelManagementTab(scope);
}

void registerAnalysisConsolePages()
{
    setKindTabViewBuilder(brivanta::client::common::WORKER_TYPE_ANALYSIS, buildAnalysisTabView);
}

} // namespace tolvane
