/*
 * Exercises the reporter's whole life with events: queueing, saving, batching, sending and giving
 * up. Ten queued events are sent at once, fewer wait for a 15 s timer, and events leave the queue
 * only when the reply settles the batch. Time moves only through the fake clock, and `settle()`
 * has to follow a clock step before the outcome of a timer flush can be read. The stored queue
 * outlives a reporter, which several tests use to play a restart.
 */
#include "telemetry_fixture.h"

#include "core/persistence/settings_preference_store.h"
#include "core/telemetry/telemetry_duration_bucket.h"
#include "core/telemetry/telemetry_preferences.h"
#include "core/telemetry/telemetry_transport_exception.h"
#include "testing/coro/wait_for_task.h"
#include "testing/log_file/process_log_file.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;

TEST_F(TelemetryTest, TenthEventFlushesAtOnceAndFewerWaitFifteenSeconds)
{
    auto reporter = makeReporter();
    // One short of the ten that trigger a flush, so only the timer is set.
    visit(*reporter, 9);
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_TRUE(reporter->isFlushTimerArmed());

    visit(*reporter, 1);
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_EQ(transport->requests[0].events_size(), 10);
    // The accepted batch empties the queue and also clears the timer, so no empty flush follows.
    EXPECT_TRUE(reporter->queuedEvents().empty());
    EXPECT_FALSE(reporter->isFlushTimerArmed());

    visit(*reporter, 3);
    // One millisecond short of the 15 s delay; the next step reaches it exactly.
    clock.advance(14'999);
    EXPECT_EQ(transport->requests.size(), 1u);
    clock.advance(1);
    settle();
    ASSERT_EQ(transport->requests.size(), 2u);
    EXPECT_EQ(transport->requests[1].events_size(), 3);
    EXPECT_TRUE(reporter->queuedEvents().empty());
}

TEST_F(TelemetryTest, LaterEventsNeverExtendAnArmedTimer)
{
    auto reporter = makeReporter();
    visit(*reporter, 1);
    clock.advance(10'000);
    visit(*reporter, 1);
    // 10 s + 5 s is 15 s after the first event, though the second is only 5 s old. Were the timer
    // restarted by each event, nothing would be sent here.
    clock.advance(5'000);
    settle();
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_EQ(transport->requests[0].events_size(), 2);
}

TEST_F(TelemetryTest, BatchLeavesTheQueueOnlyWhenFullyAccountedFor)
{
    // `counted` is the accepted count put in the reply to a batch of ten; `removed` says whether
    // the batch should leave the queue.
    struct Case {
        TelemetryBatchDisposition disposition;
        int counted;
        bool removed;
    };
    // Acceptance needs the full count: 10 of 10 clears the batch, 9 of 10 keeps all ten. Rejection
    // clears it as well, since the answer is final. The other dispositions keep it, even with a
    // count of 10.
    const Case cases[] = {
        {TELEMETRY_BATCH_DISPOSITION_ACCEPTED, 10, true},
        {TELEMETRY_BATCH_DISPOSITION_ACCEPTED, 9, false},
        {TELEMETRY_BATCH_DISPOSITION_REJECTED, 10, true},
        {TELEMETRY_BATCH_DISPOSITION_PARTIALLY_ACCEPTED, 10, false},
        {TELEMETRY_BATCH_DISPOSITION_RETRY_LATER, 10, false},
        {TELEMETRY_BATCH_DISPOSITION_UNSPECIFIED, 10, false},
    };
    for (const Case& c : cases) {
        // Captures the case by value, as the script is stored in the transport and run later.
        transport->script.push_back([c](const SubmitTelemetryBatchRequest& request) {
            return ScriptedTransport::verdict(request, c.disposition, c.counted);
        });
        auto reporter = makeReporter();
        visit(*reporter, 10);
        EXPECT_EQ(reporter->queuedEvents().empty(), c.removed) << c.disposition << " " << c.counted;
        if (!c.removed) {
            EXPECT_EQ(reporter->queuedEvents().size(), 10u);
            // A kept batch must have a timer, or it would wait until another event came in.
            EXPECT_TRUE(reporter->isFlushTimerArmed());
        }
        // The next case's reporter would otherwise load the kept events and send more than ten.
        kTelemetryEvents.remove(preferences);
    }
}

TEST_F(TelemetryTest, EventsAppendedDuringASubmissionStayQueued)
{
    auto reporter = makeReporter();
    transport->script.push_back([&](const SubmitTelemetryBatchRequest& request) {
        // Runs inside `submit()`, when the ten events are sent but not yet confirmed. The queue
        // holds eleven at that point.
        reporter->visitRoute(TELEMETRY_ROUTE_ID_LLM);  // arrives while the batch is out
        return ScriptedTransport::verdict(request, TELEMETRY_BATCH_DISPOSITION_ACCEPTED, 10);
    });
    visit(*reporter, 10);
    // Only the ten that were sent are removed. Clearing the whole queue on success would lose the
    // eleventh.
    ASSERT_EQ(reporter->queuedEvents().size(), 1u);
    EXPECT_EQ(reporter->queuedEvents()[0].route_id(), TELEMETRY_ROUTE_ID_LLM);
}

TEST_F(TelemetryTest, TransportFailuresAreSwallowedAndKeepTheQueue)
{
    auto reporter = makeReporter();
    // One error of the transport's own type and one plain exception; neither may reach the caller
    // or cost events.
    transport->failNextWith(TelemetryTransportException(TelemetryTransportException::kNodeAgentNotReady));
    transport->failNextWith(std::runtime_error("receiver unreachable"));
    visit(*reporter, 10);
    EXPECT_EQ(reporter->queuedEvents().size(), 10u);
    EXPECT_TRUE(reporter->isFlushTimerArmed());
    // Every failure sets the timer again: submissions fall at 0, 15 and 30 s. The third finds the
    // script empty and is accepted.
    clock.advance(15'000);
    settle();
    EXPECT_EQ(reporter->queuedEvents().size(), 10u);
    clock.advance(15'000);
    settle();
    EXPECT_EQ(transport->requests.size(), 3u);
    EXPECT_TRUE(reporter->queuedEvents().empty());
}

TEST_F(TelemetryTest, AFailingDeliveryIsLoggedOncePerChangeOfState)
{
    // Set up before the reporter, so that it covers everything the reporter logs.
    test::ProcessLogFile log;
    // Has to match the reporter's log text, by which the lines are counted.
    const QString failing = QStringLiteral("匿名使用统计暂未发送");
    auto reporter = makeReporter();
    // One failure for the flush at the tenth event and two for the timer flushes below.
    for (int i = 0; i < 3; ++i) {
        transport->failNextWith(std::runtime_error("receiver unreachable"));
    }
    visit(*reporter, 10);
    for (int i = 0; i < 2; ++i) {
        clock.advance(15'000);
        settle();
    }
    ASSERT_EQ(transport->requests.size(), 3u);
    // Three failures in a row give one line, as only the first changes the state.
    EXPECT_EQ(log.linesWith(failing).size(), 1);

    // The fourth submission succeeds, which ends the failing state; the fifth fails and so is
    // logged anew.
    clock.advance(15'000);
    settle();
    ASSERT_TRUE(reporter->queuedEvents().empty());
    transport->failNextWith(std::runtime_error("receiver unreachable"));
    visit(*reporter, 10);
    ASSERT_EQ(transport->requests.size(), 5u);
    EXPECT_EQ(log.linesWith(failing).size(), 2);
}

TEST_F(TelemetryTest, RestrictedByPolicyStopsSendingButKeepsQueueing)
{
    auto reporter = makeReporter();
    // Unlike other failures, this one leaves no timer set, so the reporter does not try again by
    // itself.
    transport->failNextWith(TelemetryTransportException(TelemetryTransportException::kOperationRestricted));
    visit(*reporter, 10);
    EXPECT_TRUE(reporter->isRestricted());
    EXPECT_FALSE(reporter->isFlushTimerArmed());
    // Tries all three triggers: more than ten events, an explicit flush and a minute of waiting.
    // The request count stays at 1.
    visit(*reporter, 12);
    waitForTask(reporter->flush());
    clock.advance(60'000);
    settle();
    EXPECT_EQ(transport->requests.size(), 1u);
    // 10 + 12 events, held in memory and in the stored queue alike.
    EXPECT_EQ(reporter->queuedEvents().size(), 22u);
    EXPECT_EQ(kTelemetryEvents.read(preferences).size(), 22);
}

TEST_F(TelemetryTest, QueueDrainsOneBatchOfAHundredPerFlush)
{
    auto reporter = makeReporter();
    // With every submission failing, all 150 events pile up instead of leaving in tens.
    transport->unavailable = true;
    visit(*reporter, 150);
    transport->unavailable = false;
    // Drops the failed submissions, so the counts below start at the flush.
    transport->requests.clear();
    waitForTask(reporter->flush());
    ASSERT_EQ(transport->requests.size(), 1u);
    // A flush sends one batch of at most 100. The other 50 stay queued and go within the next 15
    // s.
    EXPECT_EQ(transport->requests[0].events_size(), 100);
    EXPECT_EQ(reporter->queuedEvents().size(), 50u);
    clock.advance(15'000);
    settle();
    EXPECT_TRUE(reporter->queuedEvents().empty());
}

TEST_F(TelemetryTest, StartupOperationRecordsStartedAndCompletedWithBucket)
{
    auto reporter = makeReporter();
    const auto operation = waitForTask(reporter->start());
    ASSERT_TRUE(operation.has_value());
    EXPECT_EQ(operation->operationId.size(), 16);
    // 1200 ms falls into the bucket from 1 to 3 s.
    clock.advance(1'200);
    waitForTask(reporter->complete(operation));
    // `start()` gives nullopt when telemetry is off, so its result can be passed on unchecked.
    waitForTask(reporter->fail(std::nullopt));  // nothing happens
    ASSERT_EQ(reporter->queuedEvents().size(), 2u);
    const TelemetryEvent& started = reporter->queuedEvents()[0];
    const TelemetryEvent& completed = reporter->queuedEvents()[1];
    EXPECT_EQ(started.event_type(), TELEMETRY_EVENT_TYPE_STARTED);
    // Only the end of an operation has a duration; the start leaves the bucket unspecified.
    EXPECT_EQ(started.duration_bucket(), TELEMETRY_DURATION_BUCKET_UNSPECIFIED);
    EXPECT_EQ(completed.event_type(), TELEMETRY_EVENT_TYPE_COMPLETED);
    EXPECT_EQ(completed.duration_bucket(), TELEMETRY_DURATION_BUCKET_1_TO_3_S);
    EXPECT_EQ(completed.error_code(), TELEMETRY_ERROR_CODE_NONE);
    // The operation id ties the two events together, while each has an event id of its own.
    EXPECT_EQ(completed.operation_id(), started.operation_id());
    EXPECT_NE(completed.event_id(), started.event_id());
    EXPECT_EQ(completed.capability_id(), TELEMETRY_CAPABILITY_ID_APP_STARTUP);
    EXPECT_EQ(completed.origin(), TELEMETRY_EVENT_ORIGIN_VELARO);

    // An unspecified route is ignored and adds no event.
    waitForTask(reporter->visitRoute(TELEMETRY_ROUTE_ID_UNSPECIFIED));
    EXPECT_EQ(reporter->queuedEvents().size(), 2u);
}

TEST_F(TelemetryTest, SwitchOffRecordsNothingAndEmptiesTheStoredQueue)
{
    {
        // The inner scope ends this reporter, so the next one meets its three saved events as
        // after a restart.
        auto first = makeReporter();
        visit(*first, 3);
    }
    ASSERT_EQ(kTelemetryEvents.read(preferences).size(), 3);
    kTelemetryUsageEnabled.write(preferences, false);
    auto reporter = makeReporter();
    // Starting with the switch off also deletes what earlier launches had stored.
    EXPECT_FALSE(waitForTask(reporter->start()).has_value());
    EXPECT_TRUE(reporter->queuedEvents().empty());
    EXPECT_TRUE(kTelemetryEvents.read(preferences).isEmpty());
}

TEST_F(TelemetryTest, QueueSurvivesRestartWithinSevenDays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("prefs.ini"));
    // Nothing can be delivered, so events can leave the queue by age only.
    transport->unavailable = true;
    // Plays one launch on the same settings file: optionally records a visit, loads the queue and
    // returns a copy of it. An unspecified route only loads.
    const auto launch = [&](TelemetryRouteId route) {
        SettingsPreferenceStore disk(path);
        auto store = std::make_shared<PreferencesTelemetryStore>([&]() -> PreferenceStore& { return disk; });
        // Declared after `disk`, so it is destroyed first; its store refers to `disk`.
        TelemetryReporter reporter(store, transport);
        if (route != TELEMETRY_ROUTE_ID_UNSPECIFIED) {
            waitForTask(reporter.visitRoute(route));
        }
        waitForTask(reporter.initialize());
        std::vector<TelemetryEvent> queued = reporter.queuedEvents();
        // Events left from an earlier launch set the timer without any new event.
        EXPECT_EQ(reporter.isFlushTimerArmed(), !queued.empty());
        return queued;
    };
    EXPECT_EQ(launch(TELEMETRY_ROUTE_ID_HOME).size(), 1u);
    clock.advance(24LL * 3600 * 1000);
    EXPECT_EQ(launch(TELEMETRY_ROUTE_ID_LLM).size(), 2u);
    // 6 days and 1 s later the first event is 7 days and 1 s old, the second 6 days.
    clock.advance(6LL * 24 * 3600 * 1000 + 1000);
    const auto reloaded = launch(TELEMETRY_ROUTE_ID_UNSPECIFIED);
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0].route_id(), TELEMETRY_ROUTE_ID_LLM);
    // The clock moves only between launches, when no reporter exists to flush.
    EXPECT_TRUE(transport->requests.empty());
}

TEST_F(TelemetryTest, OverflowDropsOldestEventsUntilWithinTwoMebibytes)
{
    // Three stored events of about 1 MiB each (oversized ids), then one ordinary append.
    std::vector<TelemetryEvent> big;
    for (int i = 0; i < 3; ++i) {
        TelemetryEvent event;
        // The ids differ in their letter (a, b, c), which shows which events survive.
        event.set_event_id(std::string(1024 * 1024, char('a' + i)));
        // A current time keeps the seven-day limit from removing the events, so only size counts.
        event.mutable_occurred_at()->set_seconds(clock.nowUtc().toSecsSinceEpoch());
        big.push_back(event);
    }
    // Saved before the reporter exists, so that it finds them as an oversized stored queue.
    PreferencesTelemetryStore([this]() -> PreferenceStore& { return preferences; }).saveEvents(big);
    auto reporter = makeReporter();
    waitForTask(reporter->visitRoute(TELEMETRY_ROUTE_ID_HOME));
    // Without a, the ids of b and c alone fill 2 MiB and the rest goes over it, so b is dropped
    // too. That leaves c and the new event.
    ASSERT_EQ(reporter->queuedEvents().size(), 2u);
    EXPECT_EQ(reporter->queuedEvents()[0].event_id()[0], 'c');
}

TEST_F(TelemetryTest, UnsavedQueueKeepsTheEventInMemoryOnly)
{
    auto reporter = makeReporter();
    // Initialised while writes still work, so the installation seed is stored and telemetry is on.
    waitForTask(reporter->initialize());
    preferences.writable = false;
    // The event is queued, but without a saved queue the caller gets no operation to complete.
    EXPECT_FALSE(waitForTask(reporter->start()).has_value());
    EXPECT_EQ(reporter->queuedEvents().size(), 1u);
    EXPECT_FALSE(preferences.contains(kTelemetryEvents.key()));
}

TEST_F(TelemetryTest, SeedThatCannotBeStoredKeepsTelemetryOffForTheLaunch)
{
    // Writes fail before the first use here, so the reporter cannot store its seed and stays
    // disabled.
    preferences.writable = false;
    auto reporter = makeReporter();
    EXPECT_FALSE(waitForTask(reporter->start()).has_value());
    EXPECT_FALSE(reporter->isEnabled());
}

TEST(TelemetryDurationBucketTest, BoundariesFallIntoTheUpperBucket)
{
    // Each lower bound belongs to its bucket: 999 is still below 1 s, 1000 is in 1 to 3 s. A
    // negative duration, as after a clock set back, counts as the shortest.
    const std::pair<qint64, TelemetryDurationBucket> cases[] = {
        {-5, TELEMETRY_DURATION_BUCKET_UNDER_100_MS},
        {99, TELEMETRY_DURATION_BUCKET_UNDER_100_MS},
        {100, TELEMETRY_DURATION_BUCKET_100_TO_500_MS},
        {999, TELEMETRY_DURATION_BUCKET_500_MS_TO_1_S},
        {1000, TELEMETRY_DURATION_BUCKET_1_TO_3_S},
        {9999, TELEMETRY_DURATION_BUCKET_3_TO_10_S},
        {29999, TELEMETRY_DURATION_BUCKET_10_TO_30_S},
        {119999, TELEMETRY_DURATION_BUCKET_30_S_TO_2_MIN},
        {599999, TELEMETRY_DURATION_BUCKET_2_TO_10_MIN},
        {600000, TELEMETRY_DURATION_BUCKET_OVER_10_MIN},
    };
    for (const auto& [ms, bucket] : cases) {
        EXPECT_EQ(durationBucket(ms), bucket) << ms;
    }
}

}  // namespace
}  // namespace tolvane
