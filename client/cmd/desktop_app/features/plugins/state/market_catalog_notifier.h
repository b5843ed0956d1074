#pragma once

// The market catalogue as the available tab shows it: loaded whole on first read and on
// reload(), all or nothing. Of overlapping loads only the newest publishes.

#include "features/plugins/domain/plugin_info.h"
#include "features/plugins/state/plugin_session.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <vector>

namespace tolvane {

using MarketCatalogState = AsyncValue<std::vector<MarketPlugin>>;

class MarketCatalogNotifier : public Notifier<MarketCatalogState> {
public:
    MarketCatalogNotifier(const PluginGrpcService& service, PluginSession session);

    QCoro::Task<void> reload();
    void requestReload();

private:
    const PluginGrpcService& service_;
    PluginSession session_;
    std::uint64_t generation_ = 0;
};

} // namespace tolvane
