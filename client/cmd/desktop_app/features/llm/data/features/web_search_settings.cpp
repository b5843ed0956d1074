#include "features/llm/data/features/web_search_settings.h"

#include <QString>

namespace tolvane {

llm::WebSearchSettings WebSearchSettings::read(const llm::WebSearchSettings& stored)
{
    llm::WebSearchSettings settings = stored;
    if (settings.max_results() <= 0)
        settings.set_max_results(kDefaultMaxResults);
    if (settings.http_method().empty())
        settings.set_http_method("GET");
    return settings;
}

bool WebSearchSettings::asksForApiKey(llm::WebSearchProvider provider)
{
    return provider != llm::WEB_SEARCH_PROVIDER_DUCKDUCKGO && provider != llm::WEB_SEARCH_PROVIDER_UNSPECIFIED;
}

llm::SetWebSearchConfigRequest WebSearchSettings::save(const llm::WebSearchSettings& settings,
    const std::optional<std::string>& typedApiKey)
{
    llm::SetWebSearchConfigRequest request;
    auto* sent = request.mutable_settings();
    *sent = settings;
    sent->clear_has_api_key();
    sent->set_endpoint_url(QString::fromStdString(settings.endpoint_url()).trimmed().toStdString());
    if (typedApiKey) {
        QString key = QString::fromUtf8(typedApiKey->data(), static_cast<qsizetype>(typedApiKey->size()));
        QString trimmed = key.trimmed();
        if (!trimmed.isEmpty())
            request.set_api_key(trimmed.toStdString());
        // Our copies of the key go as soon as the request holds it.
        trimmed.fill(QChar(0));
        key.fill(QChar(0));
    }
    return request;
}

} // namespace tolvane
