#pragma once

// Which configured providers a category may be bound to: local E5 and a short list of Ollama
// embedding models, each with the dimension the node agent indexes with. Model names are matched
// trimmed and lower-cased; the accepted aliases are sent as their canonical ids.
//
//   for (const ProviderDetail& provider : classifierEmbeddingProviders(providers))
//       dropdown->addItem(providerLabel(provider), provider.providerId);

#include "features/classifier_manager/domain/classifier_models.h"
#include "features/model_providers/data/provider_detail.h"

#include <optional>

namespace tolvane {

QString classifierModelId(const ProviderDetail& provider);
// None for a model or backend the classifier does not support.
std::optional<int> classifierModelDimension(const ProviderDetail& provider);
// Active, with a provider id and a supported model; in the given order.
QList<ProviderDetail> classifierEmbeddingProviders(const QList<ProviderDetail>& providers);
QString providerLabel(const ProviderDetail& provider);
EmbeddingModelRef embeddingRefFromProvider(const ProviderDetail& provider);

} // namespace tolvane
