#pragma once

// Reads the market catalogue page by page and accepts it only as one consistent snapshot: every
// page answers the page asked for, keeps the first page's total and catalogue revision, names
// plug-ins by clean ids with unchanging content, and adds at least one new id until the total is
// reached.
//
//   auto entries = co_await collectMarketPluginPages(
//       [&](int page, int size) { return service.listMarketPlugins(page, size); },
//       [](const pm::ListMarketPluginsResponse& r) { if (hasFailure(r)) throw ...; });
//
// An inconsistency fails with a fixed sentence (MarketCatalogInconsistent), never shown on screen.

#include "brivanta/client/plugins/management/plugin_market.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tolvane {

class MarketCatalogInconsistent : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using MarketPageFetch =
    std::function<QCoro::Task<brivanta::client::plugins::management::ListMarketPluginsResponse>(int page, int pageSize)>;
using MarketPageCheck = std::function<void(const brivanta::client::plugins::management::ListMarketPluginsResponse&)>;

QCoro::Task<std::vector<brivanta::client::plugins::management::MarketPluginInfo>> collectMarketPluginPages(
    MarketPageFetch fetchPage, MarketPageCheck ensureSuccess);

} // namespace tolvane
