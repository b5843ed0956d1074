#include "features/llm/data/mcp/mcp_authentication_url.h"

namespace tolvane {

std::optional<QUrl> mcpAuthenticationUrl(const llm::MCPElicitationContext& context)
{
    if (context.mode() != llm::MCP_ELICITATION_MODE_URL_AUTHENTICATION)
        return std::nullopt;
    const QUrl url(QString::fromStdString(context.authentication_url()).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || !web)
        return std::nullopt;
    return url;
}

} // namespace tolvane
