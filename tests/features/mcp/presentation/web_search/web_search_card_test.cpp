// Web search changes are saved one after another, each on top of the one before, and the card
// shows the stored count within 1 to 20.
#include "features/mcp/presentation/web_search/web_search_card.h"

#include "features/mcp/state/web_search_config_notifier.h"

#include "core/async/event_loop_turn.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A store whose saves answer only when released, so a second change can arrive during the first.
struct SlowStore {
    WebSearchConfig stored;
    std::vector<WebSearchConfig> saved;
    bool failNext = false;

    WebSearchConfigStore store()
    {
        return {[this]() -> QCoro::Task<WebSearchConfig> { co_return stored; },
            [this](WebSearchConfig config) -> QCoro::Task<WebSearchConfig> {
                // Answers on a later turn of the event loop. Not by awaiting QTimer::timeout
                // through qCoro: its queued connection hands the private signal tag over as a
                // null reference.
                co_await nextEventLoopTurn();
                saved.push_back(config);
                if (failNext) {
                    failNext = false;
                    throw std::runtime_error("refused");
                }
                config.apiKey.clear();
                stored = config;
                co_return config;
            }};
    }
};

TEST(WebSearchSaveQueue, ASecondQuickChangeKeepsTheFirst)
{
    SlowStore slow;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    WebSearchConfigNotifier& notifier = scope.read(webSearchConfigProvider);
    testing::waitForTask(notifier.load());
    std::vector<MCPFeatureFailure> failures;
    WebSearchSaveQueue queue(notifier, [&](MCPFeatureFailure failure) { failures.push_back(failure); });
    queue.enqueue({.enabled = true});
    queue.enqueue({.maxResults = 10});
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.idle(); }));
    ASSERT_EQ(slow.saved.size(), 2u);
    EXPECT_TRUE(slow.saved[1].enabled);
    EXPECT_EQ(slow.saved[1].maxResults, 10);
    EXPECT_TRUE(notifier.state().config.enabled);

    slow.failNext = true;
    queue.enqueue({.provider = WebSearchProviderType::brave});
    queue.enqueue({.maxResults = 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.idle(); }));
    EXPECT_EQ(failures, std::vector<MCPFeatureFailure>{MCPFeatureFailure::saveWebSearch});
    EXPECT_EQ(notifier.state().config.provider, WebSearchProviderType::duckduckgo);
    EXPECT_EQ(notifier.state().config.maxResults, 3);
}

TEST(WebSearchCardView, ShowsTheCountWithinItsRange)
{
    EXPECT_EQ(shownWebSearchMaxResults(0), 1);
    EXPECT_EQ(shownWebSearchMaxResults(50), 20);
    EXPECT_EQ(shownWebSearchMaxResults(8), 8);
    SlowStore slow;
    slow.stored.maxResults = 40;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    testing::waitForTask(scope.read(webSearchConfigProvider).load());
    WebSearchCard card(scope);
    auto* count = card.findChild<QComboBox*>(QStringLiteral("mcp_web_search_max_results"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->currentText(), QStringLiteral("20"));
}

TEST(WebSearchCardView, TheStoredKeyCanBeRemoved)
{
    SlowStore slow;
    slow.stored.provider = WebSearchProviderType::tavily;
    slow.stored.hasApiKey = true;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    testing::waitForTask(scope.read(webSearchConfigProvider).load());
    WebSearchCard card(scope);
    auto* remove = card.findChild<QPushButton*>(QStringLiteral("mcp_web_search_remove_key"));
    ASSERT_TRUE(remove);
    remove->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.saved.size() == 1u; }));
    EXPECT_TRUE(slow.saved[0].clearApiKey);
    EXPECT_TRUE(buildSetWebSearchConfigRequest(slow.saved[0]).should_clear_api_key());

    // Without a stored key there is nothing to remove.
    slow.stored.hasApiKey = false;
    ProviderContainer empty({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    testing::waitForTask(empty.read(webSearchConfigProvider).load());
    WebSearchCard bare(empty);
    EXPECT_FALSE(bare.findChild<QPushButton*>(QStringLiteral("mcp_web_search_remove_key")));
}

} // namespace
} // namespace tolvane
