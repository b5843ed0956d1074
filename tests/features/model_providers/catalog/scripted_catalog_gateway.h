#pragma once

// Catalogue calls that the test answers by hand: each started call is kept with its request, and
// `cancels` counts how often its transport was stopped.

#include "features/model_providers/data/catalog/provider_catalog_gateway.h"

#include "core/utils/app_errors.h"

#include <memory>
#include <vector>

namespace tolvane {

class ScriptedCatalogGateway final : public ProviderCatalogGateway {
public:
    struct Call {
        QString providerId;
        bool refresh = false;
        std::shared_ptr<ProviderCatalogRequest> request;
        std::shared_ptr<int> cancels = std::make_shared<int>(0);
    };

    std::shared_ptr<ProviderCatalogRequest> requestProviderModelCatalog(const QString& providerId,
        bool refresh) override
    {
        if (!connected)
            throw StateError(QStringLiteral("gRPC service unavailable"));
        Call call{providerId, refresh};
        call.request = std::make_shared<ProviderCatalogRequest>([cancels = call.cancels] { ++*cancels; });
        calls.push_back(call);
        return call.request;
    }

    bool connected = true;
    std::vector<Call> calls;
};

} // namespace tolvane
