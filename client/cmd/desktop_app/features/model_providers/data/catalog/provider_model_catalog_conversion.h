#pragma once

// The node agent's catalogue message turned into the records the model field shows. Nothing
// partial comes out: a bad model id or a capability claimed twice refuses the whole snapshot with
// StateError "模型目录标识无效" or "模型声明重复".

#include "features/model_providers/data/catalog/provider_model_catalog.h"

#include "brivanta/facade/llm/provider_catalog.pb.h"

namespace tolvane {

ProviderModelCatalogSnapshot convertProviderModelCatalogSnapshot(
    const brivanta::facade::llm::ProviderModelCatalogSnapshot& snapshot,
    ProviderCatalogOutcome outcome = ProviderCatalogOutcome::unspecified);

QList<ProviderModelCapabilityClaim> convertModelCapabilityClaims(
    const brivanta::facade::llm::ProviderModelCapabilities& capabilities);

// The outcome of a refresh answer by its wire number; unknown numbers are `unspecified`.
ProviderCatalogOutcome providerCatalogOutcomeFromProto(int wire);

} // namespace tolvane
