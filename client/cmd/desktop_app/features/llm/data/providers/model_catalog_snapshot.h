#pragma once

// The checks a provider's model catalogue passes before the app uses any of it: every model id
// well formed and unique, every capability set readable. One bad entry refuses the whole snapshot.

#include "brivanta/facade/llm/provider_catalog.pb.h"

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ModelCatalogSnapshot {
public:
    static constexpr std::size_t kMaxModelIdBytes = 1024;

    // Not empty, no white space at either end, at most 1024 bytes of UTF-8, no control code
    // points (below 32, or 127 to 159).
    static bool isValidModelId(const std::string& modelId);
    // Throws LlmReplyError naming the rule that the snapshot breaks.
    static void check(const llm::ProviderModelCatalogSnapshot& snapshot);
};

} // namespace tolvane
