// Which providers a category may be bound to, and the model reference each one gives.

#include "features/classifier_manager/state/category_embedding_models.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

constexpr int kE5Backend = brivanta::facade::llm::PROVIDER_BACKEND_LOCAL_E5;
constexpr int kOllamaBackend = brivanta::facade::llm::PROVIDER_BACKEND_OLLAMA;

// The defaults give an active provider with an id, so a test states only what it varies. Nothing
// is trimmed here: spaces in an argument reach the code under test.
ProviderDetail providerOf(int backend, const char* model, const char* id = "p1", bool active = true)
{
    ProviderDetail provider;
    provider.providerId = QString::fromUtf8(id);
    provider.backendType = backend;
    provider.modelName = QString::fromUtf8(model);
    provider.isActive = active;
    return provider;
}

// Short names map to one full id, ignoring case and outer spaces, so "  BASE " gives the same
// reference as the full name of the base model, with dimension 768. The short names belong to the
// E5 backend alone: "base" with another backend is refused. An Ollama model given without a tag
// gets ":latest" added, but only if the model is a listed one.
TEST(CategoryEmbeddingModels, AliasesMapToCanonicalIdsAndOnlyListedModelsAreEligible)
{
    struct Row {
        int backend;
        const char* model;
        const char* expectedId;  // null: not eligible
        int dimension;
    };
    const Row rows[] = {
        {kE5Backend, "  BASE ", "intfloat/multilingual-e5-base", 768},
        {kE5Backend, "e5-small", "intfloat/multilingual-e5-small", 384},
        {kE5Backend, "multilingual-e5-large", "intfloat/multilingual-e5-large", 1024},
        {kE5Backend, "intfloat/multilingual-e5-base", "intfloat/multilingual-e5-base", 768},
        {kE5Backend, "e5-huge", nullptr, 0},
        {kOllamaBackend, "nomic-embed-text-v2-moe", "nomic-embed-text-v2-moe:latest", 768},
        {kOllamaBackend, "qwen3-embedding:0.6b", "qwen3-embedding:0.6b", 1024},
        {kOllamaBackend, "nomic-embed-text", nullptr, 0},
        {kOllamaBackend, "base", nullptr, 0},
        {2, "base", nullptr, 0},
    };
    for (const Row& row : rows) {
        const ProviderDetail provider = providerOf(row.backend, row.model);
        const QList<ProviderDetail> eligible = classifierEmbeddingProviders({provider});
        // A model that is not eligible has no expected reference, so the row ends here.
        if (!row.expectedId) {
            EXPECT_TRUE(eligible.isEmpty()) << row.model;
            continue;
        }
        // A failure ends the whole test, not just this row, so later rows are not run.
        ASSERT_EQ(eligible.size(), 1) << row.model;
        const EmbeddingModelRef ref = embeddingRefFromProvider(provider);
        EXPECT_EQ(ref.modelId, QString::fromUtf8(row.expectedId));
        EXPECT_EQ(ref.dimension, row.dimension) << row.model;
    }
}

// The first is switched off and the second has an id of spaces only, which counts as none. Their
// model is a listed one, so nothing else can be the cause of the refusal.
TEST(CategoryEmbeddingModels, InactiveOrIdlessProvidersAreNeverOffered)
{
    const QList<ProviderDetail> providers{providerOf(kE5Backend, "base", "off", false), providerOf(kE5Backend, "base", "  "),
        providerOf(kE5Backend, "small", "on")};
    const QList<ProviderDetail> eligible = classifierEmbeddingProviders(providers);
    ASSERT_EQ(eligible.size(), 1);
    EXPECT_EQ(eligible.front().providerId, QStringLiteral("on"));
}

// Each step takes away the part used before, walking down the order: alias, name, model alone, id.
// A name of spaces only counts as missing, and shown parts are trimmed.
TEST(CategoryEmbeddingModels, TheLabelPrefersTheAliasAndFallsBackToTheId)
{
    ProviderDetail provider = providerOf(kE5Backend, " base ", "p9");
    provider.alias = QStringLiteral(" 本地 ");
    provider.name = QStringLiteral("E5");
    EXPECT_EQ(providerLabel(provider), QStringLiteral("本地 - base"));
    provider.alias = QString();
    EXPECT_EQ(providerLabel(provider), QStringLiteral("E5 - base"));
    provider.name = QStringLiteral(" ");
    EXPECT_EQ(providerLabel(provider), QStringLiteral("base"));
    provider.modelName = QString();
    EXPECT_EQ(providerLabel(provider), QStringLiteral("p9"));
}

} // namespace
} // namespace tolvane
