#pragma once

// The web search setting as the settings page and the composer's switch edit it. The node agent
// stores it with its API key; a typed key rides in `apiKey` to the next save only, and every
// configuration read back has it empty, so a key is sent once and later saves leave it alone.
//
//   WebSearchConfig config = co_await service.getWebSearchConfig();
//   config = co_await service.setWebSearchConfig(config.copyWith({.enabled = !config.enabled}));

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// One to one with the wire WebSearchProvider; unknown wire values read as `unspecified`.
enum class WebSearchProviderType { unspecified, bing, brave, tavily, duckduckgo, custom };

struct WebSearchConfigChange {
    std::optional<WebSearchProviderType> provider;
    std::optional<QString> apiKey;
    std::optional<QString> endpointUrl;
    std::optional<QString> httpMethod;
    std::optional<int> maxResults;
    std::optional<bool> enabled;
};

struct WebSearchConfig {
    static constexpr int kDefaultMaxResults = 5;

    // Before the first load.
    WebSearchProviderType provider = WebSearchProviderType::duckduckgo;
    QString apiKey;
    bool hasApiKey = false;
    QString endpointUrl;
    QString httpMethod = QStringLiteral("GET");
    int maxResults = kDefaultMaxResults;
    bool enabled = false;

    // Keeps `hasApiKey`: only the node agent knows it.
    WebSearchConfig copyWith(const WebSearchConfigChange& change) const;
    bool operator==(const WebSearchConfig&) const = default;
};

// An empty method reads as "GET", no results as 5; `apiKey` is always empty.
WebSearchConfig convertWebSearchConfig(const llm::WebSearchSettings& settings);
// The whole configuration, defaults not applied on the way out; the key only when typed. The
// stored key is never cleared from here: it can be replaced, not removed.
llm::SetWebSearchConfigRequest buildSetWebSearchConfigRequest(const WebSearchConfig& config);

} // namespace tolvane
