#include "features/mcp/data/web_search_config.h"

#include "features/llm/data/features/web_search_settings.h"
#include "core/utils/enum_fallback.h"

namespace tolvane {

WebSearchConfig WebSearchConfig::copyWith(const WebSearchConfigChange& change) const
{
    WebSearchConfig copy = *this;
    copy.provider = change.provider.value_or(provider);
    copy.apiKey = change.apiKey.value_or(apiKey);
    copy.endpointUrl = change.endpointUrl.value_or(endpointUrl);
    copy.httpMethod = change.httpMethod.value_or(httpMethod);
    copy.maxResults = change.maxResults.value_or(maxResults);
    copy.enabled = change.enabled.value_or(enabled);
    return copy;
}

WebSearchConfig convertWebSearchConfig(const llm::WebSearchSettings& settings)
{
    const llm::WebSearchSettings read = WebSearchSettings::read(settings);
    WebSearchConfig config;
    config.provider = enumOrUnspecified(read.provider(), WebSearchProviderType::custom);
    config.hasApiKey = read.has_api_key();
    config.endpointUrl = QString::fromStdString(read.endpoint_url());
    config.httpMethod = QString::fromStdString(read.http_method());
    config.maxResults = read.max_results();
    config.enabled = read.enabled();
    return config;
}

llm::SetWebSearchConfigRequest buildSetWebSearchConfigRequest(const WebSearchConfig& config)
{
    llm::WebSearchSettings settings;
    settings.set_provider(static_cast<llm::WebSearchProvider>(config.provider));
    settings.set_endpoint_url(config.endpointUrl.toStdString());
    settings.set_http_method(config.httpMethod.toStdString());
    settings.set_max_results(config.maxResults);
    settings.set_enabled(config.enabled);
    std::optional<std::string> typedKey;
    if (!config.apiKey.isEmpty())
        typedKey = config.apiKey.toStdString();
    auto request = WebSearchSettings::save(settings, typedKey);
    if (typedKey)
        std::fill(typedKey->begin(), typedKey->end(), '\0');
    return request;
}

} // namespace tolvane
