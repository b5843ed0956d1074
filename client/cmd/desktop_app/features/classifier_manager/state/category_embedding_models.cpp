/*
 * Maps a configured provider to a supported embedding model through two fixed tables, one per
 * backend type. The id lookup turns aliases into canonical ids, and the dimension lookup builds on
 * that id, so a provider is eligible only if its normalized name ends up in its own backend's
 * table. The tables are function-local statics, built on first use and shared by all later calls.
 */
#include "features/classifier_manager/state/category_embedding_models.h"

#include "brivanta/facade/llm/runs.pb.h"

namespace tolvane {

namespace {

struct SupportedModel {
    const char* canonicalId;
    int dimension;
    // Compared with a name that is already trimmed and lower-cased, so an alias containing a
    // capital would never match. The same holds for canonicalId.
    QStringList aliases;
};

const QList<SupportedModel>& localE5Models()
{
    static const QList<SupportedModel> models{
        {"intfloat/multilingual-e5-small", 384, {"e5-small", "multilingual-e5-small", "small"}},
        {"intfloat/multilingual-e5-base", 768, {"e5-base", "multilingual-e5-base", "base"}},
        {"intfloat/multilingual-e5-large", 1024, {"e5-large", "multilingual-e5-large", "large"}},
    };
    return models;
}

const QList<SupportedModel>& ollamaModels()
{
    static const QList<SupportedModel> models{
        {"nomic-embed-text:v1.5", 768, {}},
        {"nomic-embed-text-v2-moe:latest", 768, {"nomic-embed-text-v2-moe"}},
        {"qwen3-embedding:0.6b", 1024, {}},
        {"embeddinggemma:300m", 768, {}},
    };
    return models;
}

// Null stands for a backend without a table; callers have to check for it before looping.
const QList<SupportedModel>* modelsOf(int backendType)
{
    if (backendType == brivanta::facade::llm::PROVIDER_BACKEND_LOCAL_E5)
        return &localE5Models();
    if (backendType == brivanta::facade::llm::PROVIDER_BACKEND_OLLAMA)
        return &ollamaModels();
    return nullptr;
}

} // namespace

// With local E5, " E5-Small " becomes "e5-small", matches an alias and yields
// "intfloat/multilingual-e5-small". A name that matches no alias is returned normalized, which
// covers canonical ids as well as unsupported models, so a non-empty result does not prove
// support.
QString classifierModelId(const ProviderDetail& provider)
{
    const QString name = provider.modelName.trimmed().toLower();
    if (const auto* models = modelsOf(provider.backendType)) {
        for (const SupportedModel& model : *models) {
            if (model.aliases.contains(name))
                return QString::fromLatin1(model.canonicalId);
        }
    }
    return name;
}

std::optional<int> classifierModelDimension(const ProviderDetail& provider)
{
    const auto* models = modelsOf(provider.backendType);
    if (!models)
        return std::nullopt;
    const QString id = classifierModelId(provider);
    for (const SupportedModel& model : *models) {
        // The match is exact, tag included: on Ollama "qwen3-embedding:0.6b" gives 1024, while
        // "qwen3-embedding" has no alias and gives none.
        if (id == QLatin1String(model.canonicalId))
            return model.dimension;
    }
    return std::nullopt;
}

QList<ProviderDetail> classifierEmbeddingProviders(const QList<ProviderDetail>& providers)
{
    QList<ProviderDetail> eligible;
    for (const ProviderDetail& provider : providers) {
        if (provider.isActive && !provider.providerId.trimmed().isEmpty() && classifierModelDimension(provider))
            eligible.append(provider);
    }
    return eligible;
}

QString providerLabel(const ProviderDetail& provider)
{
    // The alias wins over the name, and a blank alias counts as none. Alias "Home" with model
    // "e5-small" reads "Home - e5-small"; with neither name nor model the provider id is shown.
    const QString name = provider.alias.trimmed().isEmpty() ? provider.name.trimmed() : provider.alias.trimmed();
    const QString model = provider.modelName.trimmed();
    if (!model.isEmpty())
        return name.isEmpty() ? model : name + QStringLiteral(" - ") + model;
    return name.isEmpty() ? provider.providerId : name;
}

EmbeddingModelRef embeddingRefFromProvider(const ProviderDetail& provider)
{
    // An unsupported model gets dimension 0 here instead of an error; providers that passed
    // classifierEmbeddingProviders() do have a dimension.
    return {provider.providerId, classifierModelId(provider), providerLabel(provider),
        classifierModelDimension(provider).value_or(0)};
}

} // namespace tolvane
