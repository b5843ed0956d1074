#include "features/mcp/data/web_search_config_service.h"

#include "features/llm/data/common/connection_check.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

WebSearchConfigService& WebSearchConfigService::instance()
{
    static WebSearchConfigService service(NodeAgentConnector::instance());
    return service;
}

WebSearchConfigService::WebSearchConfigService(const ChannelProvider& channels)
    : channels_(channels), service_(channels)
{
}

QCoro::Task<WebSearchConfig> WebSearchConfigService::getWebSearchConfig()
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.getWebSearchConfig(llm::GetWebSearchConfigRequest());
    co_return convertWebSearchConfig(response.settings());
}

QCoro::Task<WebSearchConfig> WebSearchConfigService::setWebSearchConfig(WebSearchConfig config)
{
    requireNodeAgentConnection(channels_);
    auto request = buildSetWebSearchConfigRequest(config);
    config.apiKey.fill(QChar(0));
    const auto response = co_await service_.setWebSearchConfig(std::move(request));
    co_return convertWebSearchConfig(response.settings());
}

} // namespace tolvane
