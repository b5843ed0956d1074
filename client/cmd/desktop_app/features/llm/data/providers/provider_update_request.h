#pragma once

// A partial provider change: besides the id, only the fields the caller gives are sent, each with
// presence, so an explicit false deactivates and an absent key keeps the stored one.

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QString>

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProviderChange {
    std::optional<QString> name;
    std::optional<QString> alias;
    std::optional<QString> modelName;
    std::optional<QString> apiEndpoint;
    // Sent only when not blank after trimming.
    std::optional<QString> apiKey;
    std::optional<QString> serviceRegion;
    std::optional<QString> credentialId;
    std::optional<bool> isActive;
    // The whole capability list, when it changed.
    std::optional<llm::ProviderPersistenceConfig> config;
};

// Throws LlmRequestError for a blank provider id.
llm::UpdateProviderRequest buildProviderUpdate(const std::string& providerId, const ProviderChange& change);

} // namespace tolvane
