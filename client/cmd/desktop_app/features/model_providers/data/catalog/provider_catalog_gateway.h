#pragma once

#include "features/model_providers/data/catalog/provider_catalog_request.h"

#include <QString>

#include <memory>

namespace tolvane {

// Where the model catalogue controller starts its calls; ProviderCatalogGrpcGateway is the real
// one, tests script their own.
class ProviderCatalogGateway {
public:
    virtual ~ProviderCatalogGateway() = default;

    // Starts the call at once and returns without waiting: a listing (4 s), or with `refresh` a
    // fetch from the provider now (12 s). Throws StateError "gRPC service unavailable" without a
    // connection; nothing is started then.
    virtual std::shared_ptr<ProviderCatalogRequest> requestProviderModelCatalog(const QString& providerId,
        bool refresh) = 0;
};

} // namespace tolvane
