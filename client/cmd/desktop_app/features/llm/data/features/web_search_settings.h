#pragma once

// The web search settings as the app reads and saves them. The settings go back whole on every
// change; a typed API key goes with them once, trimmed, and an empty key field keeps the stored
// key. The key itself never comes back.

#include "brivanta/facade/llm/features.pb.h"

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class WebSearchSettings {
public:
    static constexpr int kDefaultMaxResults = 5;
    static constexpr int kMaxResultChoices[] = {3, 5, 8, 10, 15, 20};

    // A stored value of 0 or less reads as 5, an empty method as "GET".
    static llm::WebSearchSettings read(const llm::WebSearchSettings& stored);
    // DuckDuckGo needs no key, and neither does a provider that is not chosen.
    static bool asksForApiKey(llm::WebSearchProvider provider);

    // `settings` is sent with every field but `hasApiKey`, its endpoint trimmed; `typedApiKey`
    // only when it is not blank after trimming. The stored key is never cleared.
    static llm::SetWebSearchConfigRequest save(const llm::WebSearchSettings& settings,
        const std::optional<std::string>& typedApiKey = std::nullopt);
};

} // namespace tolvane
