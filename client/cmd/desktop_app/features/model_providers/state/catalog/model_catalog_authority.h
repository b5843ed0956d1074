#pragma once

// Whom a provider's catalogue is read for: the signed-in profile scope and the active space with
// its revision. Absent while no profile scope is ready, no space is active or its revision is
// unknown; any change rebuilds the catalogue controllers.

#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

struct ModelCatalogAuthority {
    qint64 generation = 0;
    QString profileId;
    QString spaceId;
    qint64 spaceRevision = 0;

    bool operator==(const ModelCatalogAuthority&) const = default;
};

extern const Provider<std::optional<ModelCatalogAuthority>> modelCatalogAuthorityProvider;

} // namespace tolvane
