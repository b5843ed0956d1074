#pragma once

// What the catalogue claims about one model: whether it is listed, where the entry comes from,
// and one line per capability with its support and the claim's source.

#include "features/model_providers/catalog/provider_model_catalog.h"

#include <QWidget>

#include <optional>

namespace tolvane {

class ModelCapabilityDetails : public QWidget {
    Q_OBJECT
public:
    explicit ModelCapabilityDetails(const std::optional<ProviderModelCatalogEntry>& entry, QWidget* parent = nullptr);

    // The text of a capability's line.
    static QString line(const std::optional<ProviderModelCatalogEntry>& entry, ProviderModelCapability capability);
};

} // namespace tolvane
