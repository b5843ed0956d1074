#include "features/llm/data/features/web_search_settings.h"

#include "core/utils/secret_wipe.h"
#include "core/utils/typed_secret.h"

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
        QString typed = QString::fromUtf8(typedApiKey->data(), static_cast<qsizetype>(typedApiKey->size()));
        std::optional<QString> key = typedSecret(typed);
        if (key)
            request.set_api_key(key->toStdString());
        // Our copies of the key go as soon as the request holds it: the trimmed one, then the typed
        // one, which is its buffer's sole owner once the trimmed copy has let go of it.
        if (key)
            wipeSecret(*key);
        key.reset();
        wipeSecret(typed);
    }
    return request;
}

} // namespace tolvane
