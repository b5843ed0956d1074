// The market catalogue is accepted only as one consistent snapshot across its pages.

#include "features/plugins/state/market_page_collector.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

namespace pm = brivanta::client::plugins::management;

// Feeds the page collector with scripted replies and checks either the merged entries or the exact
// sentence of the refusal. The small builders make entries and pages, and `ScriptedPages` hands
// the pages out one per request while noting the page numbers. A script must hold at least as many
// pages as the collector will ask for. The total on each page tells the collector when it is done,
// so most cases are built from the gap between that total and the distinct ids delivered.
pm::MarketPluginInfo entry(const std::string& id, const std::string& version = "1.0")
{
    pm::MarketPluginInfo e;
    e.mutable_info()->set_plugin_id(id);
    e.mutable_info()->set_version(version);
    return e;
}

// The page size is fixed at 100, the size the collector is expected to request; the revision stays
// "r1" unless a case wants the catalogue to change between pages.
pm::ListMarketPluginsResponse page(int number, int total, std::vector<pm::MarketPluginInfo> entries,
    const std::string& revision = "r1")
{
    pm::ListMarketPluginsResponse r;
    r.set_page(number);
    r.set_page_size(100);
    r.set_total(total);
    r.mutable_catalog()->set_revision_sha256(revision);
    for (auto& e : entries) {
        *r.add_plugins() = std::move(e);
    }
    return r;
}

// Covers `from` up to but not including `from + count`: `many(100, 50)` gives p100 to p149.
std::vector<pm::MarketPluginInfo> many(int from, int count)
{
    std::vector<pm::MarketPluginInfo> entries;
    for (int i = from; i < from + count; ++i) {
        entries.push_back(entry("p" + std::to_string(i)));
    }
    return entries;
}

// The pages served in turn; `asked` records the page numbers asked for.
struct ScriptedPages {
    std::vector<pm::ListMarketPluginsResponse> pages;
    std::vector<int> asked;

    QCoro::Task<std::vector<pm::MarketPluginInfo>> collect()
    {
        return collectMarketPluginPages(
            [this](int number, int size) -> QCoro::Task<pm::ListMarketPluginsResponse> {
                EXPECT_EQ(size, 100);
                asked.push_back(number);
                // Pages are served by order of request, not by number, which lets a case answer
                // the first request with page 2. One request too many makes `at` throw
                // `std::out_of_range`, which the tests do not catch, so the test fails.
                co_return pages.at(asked.size() - 1);
            },
            [](const pm::ListMarketPluginsResponse&) {});
    }
};

TEST(MarketPageCollector, ConsistentPagesGiveTheEntriesInServerOrder)
{
    // A total of 0 is complete after the first page, so no second request follows.
    ScriptedPages empty{{page(1, 0, {})}};
    EXPECT_TRUE(testing::waitForTask(empty.collect()).empty());
    EXPECT_EQ(empty.asked.size(), 1u);

    // 100 entries leave 50 of the 150 open, so page 2 is requested; after it the total is reached
    // and the collector stops.
    ScriptedPages two{{page(1, 150, many(0, 100)), page(2, 150, many(100, 50))}};
    const auto entries = testing::waitForTask(two.collect());
    ASSERT_EQ(entries.size(), 150u);
    EXPECT_EQ(entries.front().info().plugin_id(), "p0");
    EXPECT_EQ(entries.back().info().plugin_id(), "p149");
    EXPECT_EQ(two.asked, (std::vector<int>{1, 2}));

    // Page 1 yields one distinct id of two, so page 2 is fetched; there "a" repeats unchanged and
    // "b" completes the total.
    ScriptedPages repeatedIdentical{{page(1, 2, {entry("a"), entry("a")}), page(2, 2, {entry("a"), entry("b")})}};
    EXPECT_EQ(testing::waitForTask(repeatedIdentical.collect()).size(), 2u) << "an identical repeat keeps its place";
}

TEST(MarketPageCollector, InconsistentPagesFailWithTheirSentence)
{
    auto badMeta = page(1, 1, {entry("a")});
    badMeta.set_page_size(0);
    auto noCatalog = page(1, 1, {entry("a")});
    noCatalog.clear_catalog();
    // The totals steer each case. With a total of 3, a second page repeating "a" and "b" leaves
    // the count at 2, so nothing advanced; an empty page with a total of 2 fails the same way. A
    // total of 1 with two ids overshoots and is a count mismatch instead. A repeated "a" with
    // another version is a content change, even though the id is known.
    const std::vector<std::pair<std::vector<pm::ListMarketPluginsResponse>, std::string>> cases{
        {{page(2, 1, {entry("a")})}, "插件市场分页元数据无效"},
        {{badMeta}, "插件市场分页元数据无效"},
        {{noCatalog}, "插件市场分页元数据无效"},
        {{page(1, -1, {})}, "插件市场分页元数据无效"},
        {{page(1, 3, {entry("a")}), page(2, 4, {entry("b")})}, "插件市场分页期间总数漂移"},
        {{page(1, 3, {entry("a")}), page(2, 3, {entry("b")}, "r2")}, "插件市场分页期间目录快照漂移"},
        {{page(1, 1, {entry(" a")})}, "插件市场返回非规范 canonical ID"},
        {{page(1, 1, {entry("")})}, "插件市场返回非规范 canonical ID"},
        {{page(1, 3, {entry("a")}), page(2, 3, {entry("a", "2.0")})}, "插件市场同 ID 内容漂移：a"},
        {{page(1, 3, {entry("a"), entry("b")}), page(2, 3, {entry("a"), entry("b")})}, "插件市场分页未前进"},
        {{page(1, 1, {entry("a"), entry("b")})}, "插件市场完整目录数量不一致"},
        {{page(1, 2, {})}, "插件市场分页未前进"},
    };
    for (const auto& [pages, sentence] : cases) {
        ScriptedPages scripted{pages};
        try {
            testing::waitForTask(scripted.collect());
            ADD_FAILURE() << "accepted: " << sentence;
        } catch (const MarketCatalogInconsistent& error) {
            // Comparing the sentence makes sure the case failed for its own reason and not through
            // an earlier check.
            EXPECT_EQ(std::string(error.what()), sentence);
        }
    }
}

} // namespace
} // namespace tolvane
