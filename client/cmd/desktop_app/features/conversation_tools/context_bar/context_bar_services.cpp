#include "features/conversation_tools/context_bar/context_bar_services.h"

#include "features/model_config/data/web_search_config_service.h"

namespace tolvane {

ContextBarServices defaultContextBarServices()
{
    ContextBarServices services;
    services.loadWebSearch = []() -> QCoro::Task<WebSearchConfig> {
        QCoro::Task<WebSearchConfig> loading = WebSearchConfigService::instance().getWebSearchConfig();
        co_return co_await loading;
    };
    services.saveWebSearch = [](WebSearchConfig config) -> QCoro::Task<WebSearchConfig> {
        QCoro::Task<WebSearchConfig> saving = WebSearchConfigService::instance().setWebSearchConfig(std::move(config));
        co_return co_await saving;
    };
    return services;
}

const Provider<ContextBarServices> contextBarServicesProvider{
    "contextBarServicesProvider", [](Ref&) { return defaultContextBarServices(); }};

} // namespace tolvane
