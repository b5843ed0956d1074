#pragma once

// Loads the details of one market entry. Fails with "插件详情 ID 非规范" for an id with blanks
// around it or none, "服务未连接", the public failure of a failed reply, "插件详情缺少权威条目"
// without an entry, and "插件详情 canonical identity 漂移" when the entry is another plug-in.

#include "features/plugins/domain/market_plugin_details.h"
#include "features/plugins/state/plugin_session.h"

#include "core/connection/plugin/plugin_grpc_service.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace tolvane {

class MarketPluginDetailsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

QCoro::Task<MarketPluginDetails> loadMarketPluginDetails(const PluginGrpcService& service, PluginSession session,
    QString pluginId);

} // namespace tolvane
