// The embedding Instance tabs against the scripted workers: polling at 5 s and at a chosen 30 s on
// the fake clock, the provider, service and per-provider cards with the figures and the generic
// last-error words, the connection badge, and the failure view only until a first answer.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/embedding/embedding_instance_kind.h"

#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/themed_placement/themed_placement.h"

#include <QComboBox>
#include <QLabel>

namespace tolvane {
namespace {

namespace te = brivanta::client::plugins::text_embedding;
namespace ie = brivanta::client::plugins::image_embedding;
using test::UnaryReply;

// Exercises the polled Instance tabs for text and image embedding against scripted workers. A tab
// refreshes once when placed and then on a timer; each refresh asks for provider info and metrics,
// and the outcome sets its connected state or its error. The fixture's fallback replies serve
// every request unless a test queues another reply first. Tests pump until the outcome is in, then
// read the cards by collecting label texts under an object name.
QStringList texts(const QWidget* in, const QString& key)
{
    QStringList found;
    // Plain labels are gathered first and elided ones after them, so the result is grouped by
    // class and need not follow the layout where a card mixes both.
    for (const QLabel* label : in->findChildren<QLabel*>(key)) {
        found << label->text();
    }
    for (const ElidedLabel* label : in->findChildren<ElidedLabel*>(key)) {
        found << label->text();
    }
    return found;
}

class EmbeddingInstanceTest : public test::ImagePluginFixture {
protected:
    // Replies for a healthy text worker, set before a tab exists because its first refresh starts
    // without waiting for the timer.
    EmbeddingInstanceTest()
    {
        te::GetProviderInfoResponse info;
        info.mutable_provider()->set_provider("sentence-transformers");
        info.mutable_provider()->set_model_name("all-MiniLM-L6-v2");
        info.mutable_provider()->set_dimension(384);
        info.mutable_provider()->set_available(true);
        // Given a recognisable path on purpose, so a test can prove that the worker's own words do
        // not reach the screen.
        info.mutable_provider()->set_last_error("trace at /home/user/secret.py");
        textWorker().GetProviderInfoReplies.setFallback(UnaryReply<te::GetProviderInfoResponse>::success(info));
        te::GetTextEmbeddingMetricsResponse metrics;
        metrics.set_total_requests(42);
        metrics.set_success_rate(0.987);
        metrics.set_cache_hit_rate(0.5);
        metrics.set_average_latency_ms(12.5);
        // Indexing the map creates the entry. Its average latency stays unset, which protobuf
        // reads as 0.
        auto& local = (*metrics.mutable_provider_metrics())["local"];
        local.set_total_requests(40);
        local.set_success_requests(39);
        textWorker().GetMetricsReplies.setFallback(UnaryReply<te::GetTextEmbeddingMetricsResponse>::success(metrics));
    }

    // Returns the live service by reference, so a reply queued through it applies to the next
    // request.
    test::FakeTextEmbeddingWorkerService& textWorker() { return agent.vision.textEmbedding; }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(EmbeddingInstanceTest, PollsEveryFiveSecondsAndAChosenThirtyWaitsAFullPeriod)
{
    // Stands before the tab, so the tab's timer runs in fake time and is gone before the clock is.
    ScopedFakeClock clock;
    auto* tab = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->connected(); }));
    // The first refresh came without moving the clock.
    EXPECT_EQ(tab->refreshes(), 1);
    const auto* intervals = tab->findChild<QComboBox*>(QStringLiteral("plugin_instance_interval"));
    ASSERT_EQ(intervals->count(), 4);
    EXPECT_EQ(intervals->itemData(3).toInt(), 30);
    EXPECT_EQ(tab->intervalSeconds(), 5);
    // One full default period brings the second refresh.
    clock.advance(5000);
    EXPECT_EQ(tab->refreshes(), 2);

    // Two seconds into a period the interval changes to 30 s, and the wait starts afresh. Carrying
    // the 2 s over would refresh after 28000 ms, and a surviving 5 s timer after 3000 ms; either
    // would break the check at 29999.
    clock.advance(2000);
    tab->setIntervalSeconds(30);
    clock.advance(29999);
    EXPECT_EQ(tab->refreshes(), 2);
    // The last millisecond completes the 30 s and brings the third refresh.
    clock.advance(1);
    EXPECT_EQ(tab->refreshes(), 3);
}

TEST_F(EmbeddingInstanceTest, TheTextTabShowsItsThreeCardsAndNeverTheWorkersErrorText)
{
    auto* tab = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->connected(); }));
    QCoreApplication::processEvents();
    const QStringList provider = texts(tab, QStringLiteral("embedding_instance_provider_value"));
    // Fatal, because the last value is read by index below.
    ASSERT_EQ(provider.size(), 5);
    EXPECT_EQ(provider.mid(0, 3), QStringList({"sentence-transformers", "all-MiniLM-L6-v2", "384"}));
    EXPECT_FALSE(provider[4].contains(QStringLiteral("secret")));
    // Rates arrive as fractions and are shown as percentages with one decimal, 0.987 as 98.7%;
    // latency has two decimals.
    EXPECT_EQ(texts(tab, QStringLiteral("embedding_instance_metrics_value")), QStringList({"42", "98.7%", "50.0%", "12.50 ms"}));
    EXPECT_EQ(texts(tab, QStringLiteral("embedding_instance_provider_metrics_name")), QStringList({"local"}));
    // Requests, successes and latency; the last is the unset field, shown as 0.00 ms.
    EXPECT_EQ(texts(tab, QStringLiteral("embedding_instance_provider_metrics_value")), QStringList({"40", "39", "0.00 ms"}));
    EXPECT_EQ(texts(tab, QStringLiteral("plugin_instance_badge_text")), QStringList({tolvane::tr(QStringLiteral("plugin_manager.connected"), QStringLiteral("已连接"))}));

    // A failed refresh keeps the last figures and turns the badge.
    textWorker().GetProviderInfoReplies.push(UnaryReply<te::GetProviderInfoResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    tab->refresh();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->error().has_value(); }));
    EXPECT_FALSE(tab->connected());
    // The four figures of the earlier answer stay, and the failure view stays away because there
    // is something to show.
    EXPECT_EQ(texts(tab, QStringLiteral("embedding_instance_metrics_value")).size(), 4);
    EXPECT_TRUE(texts(tab, QStringLiteral("plugin_instance_error")).isEmpty());
    EXPECT_EQ(texts(tab, QStringLiteral("plugin_instance_badge_text")), QStringList({tolvane::tr(QStringLiteral("plugin_manager.disconnected"), QStringLiteral("断开"))}));
}

TEST_F(EmbeddingInstanceTest, AFirstFailureShowsTheFailureViewAndAnEmptyMapNoPerProviderCard)
{
    // This time the metrics call fails and provider info succeeds, and it happens on the very
    // first refresh, so there are no earlier figures to keep.
    textWorker().GetMetricsReplies.push(
        UnaryReply<te::GetTextEmbeddingMetricsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    auto* tab = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->error().has_value(); }));
    EXPECT_EQ(texts(tab, QStringLiteral("plugin_instance_error_title")).size(), 1);
    EXPECT_EQ(texts(tab, QStringLiteral("plugin_instance_error")), QStringList({*tab->error()}));

    // An answer with no fields set is still a success: the metrics card appears with default
    // figures, while the empty provider map yields no per-provider card.
    textWorker().GetMetricsReplies.push(UnaryReply<te::GetTextEmbeddingMetricsResponse>::success({}));
    tab->refresh();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->connected(); }));
    EXPECT_TRUE(texts(tab, QStringLiteral("plugin_instance_error_title")).isEmpty());
    EXPECT_TRUE(tab->findChildren<QWidget*>(QStringLiteral("embedding_instance_provider_metrics")).isEmpty());
    EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("embedding_instance_metrics")).size(), 1);
}

// The metrics do hold a "clip" entry, so the missing per-provider card comes from the image kind
// and not from missing data.
TEST_F(EmbeddingInstanceTest, TheImageTabShowsNoPerProviderFigures)
{
    ie::GetImageEmbeddingMetricsResponse metrics;
    metrics.set_total_requests(3);
    (*metrics.mutable_provider_metrics())["clip"].set_total_requests(3);
    agent.vision.imageEmbedding.GetMetricsReplies.setFallback(UnaryReply<ie::GetImageEmbeddingMetricsResponse>::success(metrics));
    agent.vision.imageEmbedding.GetProviderInfoReplies.setFallback(UnaryReply<ie::GetProviderInfoResponse>::success({}));
    auto* tab = new PolledInstanceTab(*container, imageEmbeddingInstanceKind());
    test::ThemedPlacement placed(tab, theme);
    ASSERT_TRUE(test::pumpUntil([&] { return tab->connected(); }));
    // value(0) gives an empty string for an empty list, so a missing card fails the comparison and
    // does not index out of range.
    EXPECT_EQ(texts(tab, QStringLiteral("embedding_instance_metrics_value")).value(0), QStringLiteral("3"));
    EXPECT_TRUE(tab->findChildren<QWidget*>(QStringLiteral("embedding_instance_provider_metrics")).isEmpty());
    // No provider in the answer: no provider card.
    EXPECT_TRUE(tab->findChildren<QWidget*>(QStringLiteral("embedding_instance_provider")).isEmpty());
}

} // namespace
} // namespace tolvane
