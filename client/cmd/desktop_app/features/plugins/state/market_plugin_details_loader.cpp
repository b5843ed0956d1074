#include "features/plugins/state/market_plugin_details_loader.h"

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

namespace tolvane {

QCoro::Task<MarketPluginDetails> loadMarketPluginDetails(const PluginGrpcService& service, PluginSession session,
    QString pluginId)
{
    if (pluginId.isEmpty() || pluginId.trimmed() != pluginId) {
        throw MarketPluginDetailsError("插件详情 ID 非规范");
    }
    if (!session.isConnected()) {
        throw pluginNotConnected();
    }
    const pm::GetMarketPluginDetailsResponse response = co_await service.getMarketPluginDetails(pluginId);
    if (hasFailure(response)) {
        throw commonPublicFailureFromError(&response.error());
    }
    if (!response.has_plugin()) {
        throw MarketPluginDetailsError("插件详情缺少权威条目");
    }
    MarketPluginDetails details;
    details.plugin = MarketPlugin::fromPb(response.plugin());
    if (details.plugin.info.pluginId != pluginId) {
        throw MarketPluginDetailsError("插件详情 canonical identity 漂移");
    }
    details.readme = QString::fromStdString(response.readme());
    for (const pm::PluginDependency& dependency : response.dependencies()) {
        details.dependencies.push_back({dependency.worker_type(), QString::fromStdString(dependency.version_requirement())});
    }
    co_return details;
}

} // namespace tolvane
