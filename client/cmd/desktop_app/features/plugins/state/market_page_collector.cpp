#include "features/plugins/state/market_page_collector.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace tolvane {

namespace pm = brivanta::client::plugins::management;

namespace {

constexpr int kPageSize = 100;

std::string serialised(const google::protobuf::MessageLite& message)
{
    std::string bytes;
    message.SerializeToString(&bytes);
    return bytes;
}

} // namespace

QCoro::Task<std::vector<pm::MarketPluginInfo>> collectMarketPluginPages(MarketPageFetch fetchPage,
    MarketPageCheck ensureSuccess)
{
    std::vector<std::string> order;
    std::map<std::string, pm::MarketPluginInfo> held;
    std::optional<int> expectedTotal;
    std::optional<std::string> previousCatalog;
    for (int page = 1;; ++page) {
        const pm::ListMarketPluginsResponse response = co_await fetchPage(page, kPageSize);
        ensureSuccess(response);
        if (response.page() != page || response.page_size() <= 0 || response.total() < 0 || !response.has_catalog()) {
            throw MarketCatalogInconsistent("插件市场分页元数据无效");
        }
        if (!expectedTotal) {
            expectedTotal = response.total();
        } else if (response.total() != *expectedTotal) {
            throw MarketCatalogInconsistent("插件市场分页期间总数漂移");
        }
        const std::string catalog = serialised(response.catalog());
        if (previousCatalog && *previousCatalog != catalog) {
            throw MarketCatalogInconsistent("插件市场分页期间目录快照漂移");
        }
        const std::size_t before = order.size();
        for (const auto& entry : response.plugins()) {
            const std::string& id = entry.info().plugin_id();
            if (id.empty() || QString::fromStdString(id).trimmed().toStdString() != id) {
                throw MarketCatalogInconsistent("插件市场返回非规范 canonical ID");
            }
            const auto found = held.find(id);
            if (found != held.end()) {
                if (serialised(found->second) != serialised(entry)) {
                    throw MarketCatalogInconsistent("插件市场同 ID 内容漂移：" + id);
                }
                continue;
            }
            held.emplace(id, entry);
            order.push_back(id);
        }
        const auto count = static_cast<int>(order.size());
        if (count == *expectedTotal) {
            break;
        }
        if (count > *expectedTotal) {
            throw MarketCatalogInconsistent("插件市场完整目录数量不一致");
        }
        if (order.size() == before) {
            throw MarketCatalogInconsistent("插件市场分页未前进");
        }
        previousCatalog = catalog;
    }
    std::vector<pm::MarketPluginInfo> entries;
    entries.reserve(order.size());
    for (const auto& id : order) {
        entries.push_back(held.at(id));
    }
    co_return entries;
}

} // namespace tolvane
