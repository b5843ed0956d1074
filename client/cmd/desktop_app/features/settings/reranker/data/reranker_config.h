#pragma once

// The reranker of knowledge retrieval: off, the built-in one, or a rerank provider's model.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

enum class RerankerMode { off, builtin, plugin };

struct RerankerConfig {
    RerankerMode mode = RerankerMode::off;
    // The rerank provider and its model; used with `plugin`.
    QString providerId;
    QString modelName;

    // A field not given keeps its value.
    RerankerConfig copyWith(std::optional<RerankerMode> nextMode, std::optional<QString> nextModelName = std::nullopt,
        std::optional<QString> nextProviderId = std::nullopt) const
    {
        return {nextMode.value_or(mode), nextProviderId.value_or(providerId), nextModelName.value_or(modelName)};
    }

    bool operator==(const RerankerConfig&) const = default;
};

// UNSPECIFIED and unknown modes read as off; the ids are copied as they are.
RerankerConfig rerankerConfigFromProto(const brivanta::facade::llm::RerankerSettings& settings);
// Always writes all three fields, never UNSPECIFIED.
brivanta::facade::llm::RerankerSettings rerankerConfigToProto(const RerankerConfig& config);

} // namespace tolvane
