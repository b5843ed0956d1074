#include "features/analysis_console/presentation/analysis_settings_page.h"

#include "features/analysis_console/presentation/config/config_tab_page.h"
#include "features/analysis_console/presentation/debug/debug_tab_page.h"
#include "features/analysis_console/presentation/instance/instance_management_tab_page.h"
#include "features/plugin_settings/plugin_settings_pages.h"

#include "core/i18n/tr.h"
#include "core/widgets/empty_state.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* notYet(const QString& title)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("plugin_tab_placeholder"));
    auto* column = new QVBoxLayout(box);
    column->addWidget(new EmptyState(AppIcon::build, title,
        tolvane::tr(QStringLiteral("plugin_manager.settings.coming"), QStringLiteral("此插件的这部分设置尚未提供"))));
    return box;
}

} // namespace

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
    return notYet(QStringLiteral("Model"));
}

void registerAnalysisConsolePages()
{
    setKindTabViewBuilder(brivanta::client::common::WORKER_TYPE_ANALYSIS, buildAnalysisTabView);
}

} // namespace tolvane
