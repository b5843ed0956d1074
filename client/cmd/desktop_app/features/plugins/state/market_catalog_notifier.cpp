#include "features/plugins/state/market_catalog_notifier.h"

#include "features/plugins/state/market_page_collector.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& marketCatalogLogger()
{
    static const TaggedLogger log(QStringLiteral("PluginMarket"));
    return log;
}

} // namespace

MarketCatalogNotifier::MarketCatalogNotifier(const PluginGrpcService& service, PluginSession session)
    : service_(service), session_(std::move(session))
{
}

void MarketCatalogNotifier::requestReload()
{
    launchGuarded(reload());
}

QCoro::Task<void> MarketCatalogNotifier::reload()
{
    const std::uint64_t generation = ++generation_;
    setState(MarketCatalogState::loading());
    QPointer self(this);
    try {
        if (!session_.isConnected()) {
            throw pluginNotConnected();
        }
        const PluginGrpcService* service = &service_;
        MarketPageFetch fetch = [service](int page, int size) { return service->listMarketPlugins(page, size); };
        MarketPageCheck check = [](const pm::ListMarketPluginsResponse& response) {
            if (hasFailure(response)) {
                throw commonPublicFailureFromError(&response.error());
            }
        };
        const auto messages = co_await collectMarketPluginPages(fetch, check);
        std::vector<MarketPlugin> entries;
        entries.reserve(messages.size());
        for (const auto& message : messages) {
            entries.push_back(MarketPlugin::fromPb(message));
        }
        if (self && generation == generation_) {
            setState(MarketCatalogState::data(std::move(entries)));
        }
    } catch (const std::exception& error) {
        marketCatalogLogger().w(QStringLiteral("插件市场目录加载失败: ") + QString::fromUtf8(error.what()));
        if (self && generation == generation_) {
            setState(MarketCatalogState::loading().toError(std::current_exception()));
        }
    }
}

} // namespace tolvane
