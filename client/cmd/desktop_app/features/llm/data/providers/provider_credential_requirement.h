#pragma once

// Whether a provider made from a preset needs an API key. An explicit requirement stands as it is
// ("NONE" wins over an old `requires_api_key`); a preset that states none needs a key when it
// says `requires_api_key`, and the custom OpenAI-compatible backend takes one optionally:
//
//   if (resolveCredentialRequirement(preset) == llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED)
//       ...   // the form asks for a key

#include "brivanta/facade/llm/providers_models.pb.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

// UNSPECIFIED when the preset leaves it open for any other backend.
llm::ProviderCredentialRequirement resolveCredentialRequirement(const llm::ProviderPreset& preset);

} // namespace tolvane
