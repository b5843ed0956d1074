// Web search changes are saved one after another, each on top of the one before; the card shows
// the stored count within 1 to 20, sends a typed key trimmed and follows every load.
#include "features/mcp/presentation/web_search/web_search_card.h"

#include "features/mcp/state/web_search_config_notifier.h"

#include "core/async/event_loop_turn.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/combo_box_accessible.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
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
    bool failLoads = false;

    WebSearchConfigStore store()
    {
        return {[this]() -> QCoro::Task<WebSearchConfig> {
                    co_await nextEventLoopTurn();
                    if (failLoads)
                        throw std::runtime_error("unreachable");
                    co_return stored;
                },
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

// Each control of the card is spoken by the title shown beside or above it: the switch shows no
// text of its own, and a drop-down's choice is its value, not its name.
TEST(WebSearchCardView, EveryControlIsSpokenByItsTitle)
{
    installComboBoxAccessible();   // as the app does
    SlowStore slow;
    slow.stored.enabled = true;
    slow.stored.provider = WebSearchProviderType::custom;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    testing::waitForTask(scope.read(webSearchConfigProvider).load());
    WebSearchCard card(scope);
    const struct {
        const char* key;
        QString title;
    } rows[] = {
        {"mcp_web_search_enabled", QStringLiteral("启用联网检索")},
        {"mcp_web_search_engine", QStringLiteral("搜索引擎")},
        {"mcp_web_search_method", QStringLiteral("HTTP 方法")},
        {"mcp_web_search_max_results", QStringLiteral("最大结果数")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* control = card.findChild<QWidget*>(QString::fromLatin1(row.key));
        ASSERT_NE(control, nullptr);
        const QString spoken = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        EXPECT_TRUE(control->accessibleName().startsWith(row.title)) << control->accessibleName().toStdString();
        EXPECT_TRUE(spoken.startsWith(row.title)) << spoken.toStdString();
    }
}

// Enter sends the key trimmed; a key blank after trimming is none, so the stored key stays. The
// card offers no way to remove a stored key: no save of the card asks for it.
TEST(WebSearchCardView, AKeyGoesTrimmedAndABlankOneLeavesTheStoredKey)
{
    SlowStore slow;
    slow.stored.provider = WebSearchProviderType::tavily;
    slow.stored.hasApiKey = true;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    testing::waitForTask(scope.read(webSearchConfigProvider).load());
    WebSearchCard card(scope);
    EXPECT_TRUE(card.findChildren<QPushButton*>().isEmpty());
    const struct {
        const char* typed;
        std::optional<std::string> sent;
    } keys[] = {{" tv-key-1\t", "tv-key-1"}, {"   ", std::nullopt}, {"", std::nullopt}};
    for (const auto& key : keys) {
        auto* field = card.findChild<QLineEdit*>(QStringLiteral("mcp_web_search_api_key"));
        ASSERT_TRUE(field) << key.typed;
        field->setText(QString::fromUtf8(key.typed));
        const std::size_t before = slow.saved.size();
        emit field->returnPressed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.saved.size() == before + 1; })) << key.typed;
        // What the save carries is the trimmed text: a blank is no key, not a key of blanks.
        EXPECT_EQ(slow.saved.back().apiKey, QString::fromStdString(key.sent.value_or(""))) << key.typed;
        const auto request = buildSetWebSearchConfigRequest(slow.saved.back());
        EXPECT_EQ(request.has_api_key() ? std::optional(request.api_key()) : std::nullopt, key.sent) << key.typed;
        EXPECT_FALSE(request.should_clear_api_key()) << key.typed;
    }
}

// The card follows each load: a spinner while one runs, and a failed one shows its text in place
// of a card shown before, until a load succeeds.
TEST(WebSearchCardView, EveryLoadShowsItsSpinnerAndAFailedReloadReplacesTheCard)
{
    SlowStore slow;
    ProviderContainer scope({webSearchConfigStoreProvider.overrideWithValue(slow.store())});
    WebSearchConfigNotifier& notifier = scope.read(webSearchConfigProvider);
    testing::waitForTask(notifier.load());
    WebSearchCard card(scope);
    const auto inSight = [&](const QWidget* part) { return part && part->isVisibleTo(&card); };
    const auto shows = [&](const char* name) { return inSight(card.findChild<QWidget*>(QString::fromLatin1(name))); };
    const auto spinning = [&] { return inSight(card.findChild<CircularProgress*>()); };
    ASSERT_TRUE(shows("mcp_web_search_enabled"));

    slow.failLoads = true;
    QCoro::Task<void> reloading = notifier.load();
    EXPECT_TRUE(spinning()) << "a reload shows its spinner too";
    EXPECT_FALSE(shows("mcp_web_search_enabled"));
    testing::waitForTask(std::move(reloading));
    EXPECT_TRUE(shows("mcp_web_search_failure"));
    EXPECT_FALSE(shows("mcp_web_search_enabled"));
    EXPECT_FALSE(spinning());

    slow.failLoads = false;
    testing::waitForTask(notifier.load());
    EXPECT_TRUE(shows("mcp_web_search_enabled"));
    EXPECT_FALSE(shows("mcp_web_search_failure"));
}

} // namespace
} // namespace tolvane
