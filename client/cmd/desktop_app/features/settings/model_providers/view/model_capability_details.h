#pragma once

// What the catalogue claims about one model: whether it is listed, where the entry comes from,
// and one line per capability with its support and the claim's source. Built once; each entry
// shown later (another model typed, the catalogue read again) is set in its lines.
//
//   auto* details = new ModelCapabilityDetails(std::nullopt);
//   details->setEntry(entryOf(typed));

#include "features/model_providers/data/catalog/provider_model_catalog.h"

#include <QWidget>

#include <optional>

namespace tolvane {

class ModelCapabilityDetails : public QWidget {
    Q_OBJECT
public:
    explicit ModelCapabilityDetails(const std::optional<ProviderModelCatalogEntry>& entry, QWidget* parent = nullptr);

    void setEntry(const std::optional<ProviderModelCatalogEntry>& entry);

    // The text of a capability's line.
    static QString line(const std::optional<ProviderModelCatalogEntry>& entry, ProviderModelCapability capability);

signals:
    // After each entry set; the lines follow it.
    void entryShown();

private:
    std::optional<ProviderModelCatalogEntry> entry_;
};

} // namespace tolvane
