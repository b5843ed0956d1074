#pragma once

#include "features/model_providers/data/catalog/provider_model_catalog.h"

#include <optional>

namespace tolvane {

enum class ModelCatalogPhase { loading, ready, refreshing, failed, cancelled, unavailable };

// What the model field shows: a load keeps the previous snapshot on screen until it ends.
struct ModelCatalogState {
    ModelCatalogPhase phase = ModelCatalogPhase::loading;
    std::optional<ProviderModelCatalogSnapshot> snapshot;
    ProviderModelCatalogIssueCode issue = ProviderModelCatalogIssueCode::none;

    bool operator==(const ModelCatalogState&) const = default;
};

} // namespace tolvane
