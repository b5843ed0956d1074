#pragma once

#include "features/model_providers/data/provider_detail.h"

#include <QList>

#include <optional>

namespace tolvane {

// The provider a form preselects: the first usable one flagged default for the listed capability,
// else the first usable one, else none.
std::optional<ProviderDetail> preferredProviderForSelection(const QList<ProviderDetail>& providers);

} // namespace tolvane
