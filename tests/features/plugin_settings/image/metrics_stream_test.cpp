// The app-wide OCR metrics stream against the scripted worker, on the fake clock: live from the
// opening, a failing message keeps the last metrics and arms nothing, a stream error reopens
// after 5 s only while the error stands, interval changes while live or not, and the badge.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/image/image_instance_tab.h"
#include "features/plugin_settings/state/image/metrics_stream_notifier.h"

#include "fake_clock/fake_clock.h"

#include <QLabel>

namespace tolvane {
namespace {

namespace ocr = brivanta::client::plugins::image_ocr;
namespace common = brivanta::client::common;
using test::StreamScript;

// Only the queue's pending count is set, so a test can tell from that one number which scripted
// message the state currently holds.
ocr::GetMetricsResponse metrics(int pending)
{
    ocr::GetMetricsResponse response;
    response.mutable_queue()->set_pending_tasks(pending);
    return response;
}

// The error travels inside an ordinary message and the stream itself goes on. A broken stream is
// scripted differently, with end() and a gRPC status, and the two are expected to have different
// effects on reopening.
ocr::GetMetricsResponse failing()
{
    ocr::GetMetricsResponse response;
    response.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    response.mutable_error()->set_message("worker exploded");
    return response;
}

class MetricsStreamTest : public test::ImagePluginFixture {
protected:
    MetricsStreamNotifier& stream() { return container->read(metricsStreamProvider); }
    // The scripted worker records each subscribe request, so a reopen shows up as this count
    // growing by one.
    std::size_t opened() const { return agent.vision.metrics.SubscribeMetricsRequests.size(); }

    // As a member it covers the whole test body, so the reopen delay passes only through advance()
    // and no test waits for real seconds.
    ScopedFakeClock fakeClock;
};

TEST_F(MetricsStreamTest, BadgeFollowsTheStreamState)
{
    // A default state has neither a connection nor an error, and it must read as still connecting,
    // not as broken.
    EXPECT_EQ(ImageInstanceTab::badgeText({}), QStringLiteral("连接中"));
    EXPECT_EQ(ImageInstanceTab::badgeTooltip({}), QStringLiteral("正在连接..."));
    EXPECT_EQ(ImageInstanceTab::badgeText({std::nullopt, true, std::nullopt}), QStringLiteral("实时"));
    EXPECT_EQ(ImageInstanceTab::badgeTooltip({std::nullopt, true, std::nullopt}), QStringLiteral("实时连接中"));
    const MetricsStreamState failed{std::nullopt, false, QStringLiteral("boom")};
    EXPECT_EQ(ImageInstanceTab::badgeText(failed), QStringLiteral("断开"));
    EXPECT_EQ(ImageInstanceTab::badgeTooltip(failed), QStringLiteral("连接错误: boom"));
}

TEST_F(MetricsStreamTest, LiveAtOnceAndAFailingMessageArmsNoReopen)
{
    // The first gate holds back all messages, so the connected flag can be checked before any data
    // has arrived. The second keeps metrics(4) from clearing the error before the test has seen
    // it.
    auto gate = std::make_shared<test::ReplyGate>();
    auto second = std::make_shared<test::ReplyGate>();
    agent.vision.metrics.SubscribeMetricsScripts.push(StreamScript<ocr::GetMetricsResponse>()
            .waitFor(gate)
            .message(metrics(3))
            .message(failing())
            .waitFor(second)
            .message(metrics(4))
            .stayOpen());
    stream().startSubscription(*container);
    EXPECT_TRUE(stream().state().isConnected);
    gate->open();
    // metrics(3) is sent just before the failing message, so once the error shows, the 3 must
    // already be stored and must have survived it.
    ASSERT_TRUE(test::pumpUntil([&] { return stream().state().error.has_value(); }));
    EXPECT_EQ(stream().state().latestMetrics->queue().pending_tasks(), 3);
    second->open();
    ASSERT_TRUE(test::pumpUntil([&] { return stream().state().isConnected; }));
    EXPECT_FALSE(stream().state().error);
    EXPECT_EQ(stream().state().latestMetrics->queue().pending_tasks(), 4);
    // Ten seconds is twice the reopen delay, so a timer armed by the failing message would have
    // fired by now and the count would no longer be one.
    fakeClock.advance(10'000);
    EXPECT_EQ(opened(), 1u);
    ASSERT_TRUE(agent.vision.metrics.SubscribeMetricsRequests.last());
    const ocr::SubscribeMetricsRequest sent = *agent.vision.metrics.SubscribeMetricsRequests.last();
    // startSubscription was called without an interval, so 2000 ms is its default.
    EXPECT_EQ(sent.interval_ms(), 2000);
    EXPECT_TRUE(sent.include_system_metrics() && sent.include_queue_metrics() && sent.include_engine_metrics()
        && sent.include_processing_stats());
    EXPECT_FALSE(sent.only_on_change());
}

TEST_F(MetricsStreamTest, AStreamErrorReopensAfterFiveSecondsWhileItStands)
{
    agent.vision.metrics.SubscribeMetricsScripts.push(
        StreamScript<ocr::GetMetricsResponse>().message(metrics(1)).end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    // The fallback serves opens after the pushed script is used up: the first stream fails, the
    // second stays open.
    agent.vision.metrics.SubscribeMetricsScripts.setFallback(StreamScript<ocr::GetMetricsResponse>().stayOpen());
    // An interval other than the default lets the last checks prove that the reopen uses the
    // caller's value again and does not drop back to 2000.
    stream().startSubscription(*container, 5000);
    ASSERT_TRUE(test::pumpUntil([&] { return stream().state().error.has_value(); }));
    EXPECT_FALSE(stream().state().isConnected);
    EXPECT_EQ(stream().state().latestMetrics->queue().pending_tasks(), 1);
    // The two steps pin the delay exactly: nothing at 4999 ms, the reopen at 5000 ms.
    fakeClock.advance(4'999);
    EXPECT_EQ(opened(), 1u);
    fakeClock.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return opened() == 2; }));
    EXPECT_EQ(agent.vision.metrics.SubscribeMetricsRequests.last()->interval_ms(), 5000);
    EXPECT_TRUE(stream().state().isConnected);
}

TEST_F(MetricsStreamTest, AManualStartWithinTheDelayLeavesTheTimerNothingToDo)
{
    agent.vision.metrics.SubscribeMetricsScripts.push(
        StreamScript<ocr::GetMetricsResponse>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    agent.vision.metrics.SubscribeMetricsScripts.setFallback(StreamScript<ocr::GetMetricsResponse>().stayOpen());
    stream().startSubscription(*container);
    ASSERT_TRUE(test::pumpUntil([&] { return stream().state().error.has_value(); }));
    // This start comes while the reopen timer is still pending. It makes the second request and
    // replaces the failed stream, so when the timer comes due no error stands and the count has to
    // stay at two.
    stream().startSubscription(*container);
    ASSERT_TRUE(test::pumpUntil([&] { return opened() == 2; }));
    fakeClock.advance(5'000);
    // Lets work queued by the timer run before the count is read; otherwise a third open could go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened(), 2u);
}

TEST_F(MetricsStreamTest, IntervalChangesReopenOnlyWhileLive)
{
    agent.vision.metrics.SubscribeMetricsScripts.setFallback(StreamScript<ocr::GetMetricsResponse>().stayOpen());
    stream().startSubscription(*container);
    ASSERT_TRUE(test::pumpUntil([&] { return opened() == 1; }));
    // 2000 ms is already in force from the default start, so this call must open nothing. Only the
    // change to 10000 adds a request, which gives 1 + 0 + 1 = 2.
    stream().updateInterval(2000);
    stream().updateInterval(10000);
    ASSERT_TRUE(test::pumpUntil([&] { return opened() == 2; }));
    EXPECT_EQ(agent.vision.metrics.SubscribeMetricsRequests.last()->interval_ms(), 10000);
}

TEST_F(MetricsStreamTest, WithoutAClientTheStateSaysSo)
{
    // An empty plugin list leaves the manager with no worker to connect to, which is how the
    // missing client comes about.
    agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
        test::UnaryReply<test::pm::ListInstalledPluginsResponse>::success({}));
    // Declared before the container that is handed its address, so that it is destroyed after it.
    PluginChannelManager stopped{agent.plugins, agent.channels};
    testing::waitForTask(stopped.initialize());
    ProviderContainer offline{{pluginChannelManagerProvider.overrideWithValue(&stopped),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; })}};
    auto& notifier = offline.read(metricsStreamProvider);
    notifier.startSubscription(offline);
    EXPECT_EQ(notifier.state().error, QStringLiteral("Metrics client is null"));
    EXPECT_FALSE(notifier.state().isConnected);
    // Only a stream error arms the reopen.
    notifier.updateInterval(5000);
    // One wait covers both ways a stream could open here: the interval change above, and a reopen
    // wrongly armed by the missing client.
    fakeClock.advance(10'000);
    EXPECT_EQ(opened(), 0u);
}

} // namespace
} // namespace tolvane
