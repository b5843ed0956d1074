// The run watch loop in fake time, over scripted streams: what the consumer receives, when and
// after which sequence WatchRun is reopened, and how the stream ends.

#include "tests/features/chat/engine/scripted_run_streams.h"
#include "tests/features/chat/engine/watched_run_recorder.h"

#include "tests/features/chat/engine/watched_run_event.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_llm/run_event_scripts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using test::runEvents;
using test::snapshotFrames;

// Runs watchRunEvents against scripted snapshot and live streams and compares a compact text of
// what the listener received with the expected one. The fixture subscribes and then moves the fake
// clock from one due timer to the next, so backoffs and hour-long gaps take no real time. The
// table covers repeats, gaps, drops and malformed snapshots. The single tests cover the shared
// retry budget, cancellation, and the closing of a stream once the run has ended.
constexpr qint64 kHour = 3600 * 1000;

// The subscription is declared last and so destroyed first, while the recorder, streams and clock
// used by its handlers still exist.
class RunEventWatchTest : public ::testing::Test {
protected:
    // Listens and lets fake time run until nothing is due any more.
    void watch(bool replayFirst)
    {
        auto events = watchRunEvents<WatchedRunEvent>(replayFirst, streams.snapshotOpener(),
            streams.watchOpener(), WatchedRunEvent::output());
        subscription = events.listen({
            .onEvent = [this](const WatchedRunEvent& event) { recorder.add(event); },
            .onError = [this](std::exception_ptr error) { recorder.fail(error); },
            .onDone = [this] { recorder.push("done"); },
        });
        // The step limit keeps a watch that goes on scheduling timers from hanging the test.
        for (int step = 0; step < 100; ++step) {
            // An absent value means that no timer is pending. A timer due in 0 ms still counts and
            // is run.
            const auto due = clock.nextDueInMs();
            if (!due)
                break;
            clock.advance(*due);
        }
    }

    ScopedFakeClock clock;
    ScriptedRunStreams streams;
    Recorder recorder;
    EventStreamSubscription subscription;
};

grpc::Status status(grpc::StatusCode code)
{
    // The message "raw" appears in none of the expected texts: a failure is reported by its code,
    // as in "error:code=UNAVAILABLE".
    return grpc::Status(code, "raw");
}

struct WatchCase {
    const char* name;
    bool replayFirst;
    // One entry is played for each opening, in order. An entry holds the messages, the final
    // status, the delay in ms before they arrive, and whether the peer then leaves the call open.
    std::vector<StreamPlay<llm::RunEvent>> watches;
    std::vector<StreamPlay<llm::RunSnapshotFrame>> snapshots;
    // A number is the sequence of a live event, and a "c" after it marks the event that completes
    // the run. Brackets enclose a snapshot replay, with "x" where it broke off. "drop" is a lost
    // stream that will be retried.
    std::string delivered;
    // Each opening is written as sequence@time: "1@200" resumes after event 1 at 200 ms of fake
    // time. Empty means that no live stream was opened.
    std::string watchOpens;
};

void PrintTo(const WatchCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ",") + item;
    return text;
}

llm::RunSnapshotFrame headerThrough(std::int64_t through)
{
    // With zero events requested, the first frame is the header, which states the last sequence
    // the snapshot claims to cover.
    return snapshotFrames(through, 0)[0];
}

std::vector<llm::RunSnapshotFrame> concat(std::vector<llm::RunSnapshotFrame> frames,
    const std::vector<llm::RunSnapshotFrame>& more)
{
    frames.insert(frames.end(), more.begin(), more.end());
    return frames;
}

// Builds event frames without a header, so that a case can leave the header out or pair the events
// with one that does not fit. Sequences start at 1, so a completedAt of 0 marks no event as
// terminal.
std::vector<llm::RunSnapshotFrame> eventFrames(std::initializer_list<std::int64_t> sequences,
    std::int64_t completedAt = 0)
{
    std::vector<llm::RunSnapshotFrame> frames;
    for (const auto& event : runEvents(sequences, completedAt))
        *frames.emplace_back().mutable_event() = event;
    return frames;
}

// In a snapshot the terminal event is held back until all frames have been checked, then delivered
// after the closing bracket. That is why "resumedCompletedRunNeverWatches" yields "[1 2],3c", and
// why "eventAfterTerminal" shows "[1 x]" with no completion. A snapshot whose header is older than
// what was already delivered, or whose first frame is an event, fails before a bracket opens.
std::vector<WatchCase> watchCases()
{
    // UNAVAILABLE and DEADLINE_EXCEEDED count as drops and lead to a reopening. PERMISSION_DENIED
    // does not: one last snapshot decides whether the run had ended, giving a normal end, or goes
    // on, giving the error.
    const auto unavailable = status(grpc::StatusCode::UNAVAILABLE);
    // After 1, a gap: every bad snapshot is met with the live events 1, 3.
    const std::vector<StreamPlay<llm::RunEvent>> gapAfterOne{{runEvents({1, 3})}};
    // The wait grows by 200 ms with each drop: the openings at 0, 200, 600 and 1200 are 200, 400
    // and 600 ms apart, and receiving event 2 in between does not reset it. A gap is handled
    // without waiting. After 1, 2, 4 the live 4 is withheld, the snapshot replays 1 to 4, and the
    // stream reopens after 4 still at 0 ms.
    return {
        {"repeatIsDropped", false, {{runEvents({1, 2, 2, 3}, 3)}}, {}, "1,2,3c,done", "0@0"},
        {"gapReplaysSnapshotThenResumesAfterIt", false, {{runEvents({1, 2, 4})}, {runEvents({5}, 5)}},
            {{snapshotFrames(4)}}, "1,2,[1 2 3 4],5c,done", "0@0,4@0"},
        {"threeDropsWaitLongerEachTime", false,
            {{runEvents({1}), unavailable}, {runEvents({2}), unavailable},
                {{}, status(grpc::StatusCode::DEADLINE_EXCEEDED)}, {runEvents({3}, 3)}},
            {}, "1,drop,2,drop,drop,3c,done", "0@0,1@200,2@600,2@1200"},
        {"endWithoutTerminalCountsAsDrop", false, {{runEvents({1})}, {runEvents({2}, 2)}}, {},
            "1,drop,2c,done", "0@0,1@200"},
        {"duplicateHeader", false, gapAfterOne,
            {{concat(snapshotFrames(2, 1), {headerThrough(2)})}}, "1,[1 x],error:重复 snapshot header,done",
            "0@0"},
        {"snapshotGoesBack", false, {{runEvents({1, 2, 3, 5})}}, {{snapshotFrames(2)}},
            "1,2,3,error:snapshot 序号回退,done", "0@0"},
        {"snapshotSequenceInvalid", false, gapAfterOne,
            {{concat({headerThrough(3)}, eventFrames({1, 3}))}}, "1,[1 x],error:snapshot 序列无效,done", "0@0"},
        {"eventBeforeHeader", false, gapAfterOne, {{eventFrames({1})}}, "1,error:snapshot 序列无效,done", "0@0"},
        {"eventAfterTerminal", false, gapAfterOne,
            {{concat({headerThrough(3)}, eventFrames({1, 2, 3}, 2))}},
            "1,[1 x],error:终态后存在 snapshot 事件,done", "0@0"},
        {"eventAfterTerminalBeyondTheHeader", false, gapAfterOne,
            {{concat({headerThrough(2)}, eventFrames({1, 2, 3}, 2))}}, "1,[1 x],error:snapshot 序列无效,done",
            "0@0"},
        {"snapshotIncomplete", false, gapAfterOne, {{snapshotFrames(3, 2)}}, "1,[1 2 x],error:snapshot 不完整,done",
            "0@0"},
        {"resumedCompletedRunNeverWatches", true, {}, {{snapshotFrames(3, 3, 3)}}, "[1 2],3c,done", ""},
        {"otherErrorEndsNormallyWhenTheLastCheckFindsTheEnd", false,
            {{runEvents({1}), status(grpc::StatusCode::PERMISSION_DENIED)}}, {{snapshotFrames(2, 2, 2)}},
            "1,[1],2c,done", "0@0"},
        {"otherErrorFailsWhenTheRunGoesOn", false,
            {{runEvents({1}), status(grpc::StatusCode::PERMISSION_DENIED)}}, {{snapshotFrames(1)}},
            "1,[1],error:code=PERMISSION_DENIED,done", "0@0"},
    };
}

// WithParamInterface adds the parameter to the existing fixture, so the plain TEST_F tests below
// can share that fixture without one.
class RunEventWatchTableTest : public RunEventWatchTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(RunEventWatchTableTest, DeliversInOrderAndEndsAsScripted)
{
    const auto& scenario = GetParam();
    streams.watches.assign(scenario.watches.begin(), scenario.watches.end());
    streams.snapshots.assign(scenario.snapshots.begin(), scenario.snapshots.end());
    watch(scenario.replayFirst);
    EXPECT_EQ(recorder.text, scenario.delivered);
    EXPECT_EQ(joined(streams.watchOpens), scenario.watchOpens);
}

INSTANTIATE_TEST_SUITE_P(Streams, RunEventWatchTableTest, ::testing::ValuesIn(watchCases()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEventWatchTest, SixGapsSpreadOverHoursSpendTheBudget)
{
    // Each live stream jumps two ahead an hour after it opened; each snapshot covers the jump.
    for (std::int64_t gap = 1; gap <= 6; ++gap) {
        // The stream for gap 3 opens after sequence 4 and delivers 6, so 5 is missing. The peer
        // leaves the call open, so the jump itself is the only thing that interrupts the watch.
        streams.watches.push_back({runEvents({2 * gap}), grpc::Status::OK, kHour, true});
        // The sixth gap is past the budget, so no snapshot is scripted for the check that follows
        // it.
        if (gap <= 5)
            streams.snapshots.push_back({snapshotFrames(2 * gap)});
    }
    watch(false);
    EXPECT_EQ(recorder.text, "[1 2],[1 2 3 4],[1 2 3 4 5 6],[1 2 3 4 5 6 7 8],[1 2 3 4 5 6 7 8 9 10],"
                             "error:持续事件缺口,done");
    // Exactly six hours, one for each live stream, shows that recovering from a gap adds no
    // backoff.
    EXPECT_EQ(clock.nowMs(), 6 * kHour);
    // Five replays and the last check.
    EXPECT_EQ(streams.snapshotOpens, 6);
}

TEST_F(RunEventWatchTest, BudgetIsSharedByDropsAndGaps)
{
    const auto unavailable = status(grpc::StatusCode::UNAVAILABLE);
    // The gap and the first four drops use up five recoveries, so the fifth drop is reported as
    // the error and not as another "drop".
    streams.watches = {{runEvents({2})}, {{}, unavailable}, {{}, unavailable}, {{}, unavailable},
        {{}, unavailable}, {{}, unavailable}};
    streams.snapshots = {{snapshotFrames(2)}};
    watch(false);
    EXPECT_EQ(recorder.text, "[1 2],drop,drop,drop,drop,error:code=UNAVAILABLE,done");
    // Must hold before the failure is dereferenced below.
    ASSERT_TRUE(recorder.lastFailure);
    EXPECT_EQ(recorder.lastFailure->origin(), llm::AGENT_FAILURE_ORIGIN_NETWORK);
    EXPECT_EQ(recorder.lastFailure->recovery_action(), llm::AGENT_RECOVERY_ACTION_CHECK_NETWORK);
}

TEST_F(RunEventWatchTest, CancelDuringBackoffEndsAtOnce)
{
    // The second stream would deliver "2c" if the watch were reopened, which makes a missed cancel
    // visible.
    streams.watches = {{runEvents({1}), status(grpc::StatusCode::UNAVAILABLE)}, {runEvents({2}, 2)}};
    auto events = watchRunEvents<WatchedRunEvent>(false, streams.snapshotOpener(), streams.watchOpener(),
        WatchedRunEvent::output());
    subscription = events.listen({
        .onEvent = [this](const WatchedRunEvent& event) { recorder.add(event); },
        .onError = [this](std::exception_ptr) { recorder.push("error"); },
        .onDone = [this] { recorder.push("done"); },
    });
    // The first stream has already played inside listen(), without the clock moving, so the one
    // pending timer is the backoff.
    ASSERT_EQ(recorder.text, "1,drop");
    ASSERT_EQ(clock.pendingTimerCount(), 1);

    subscription.cancel();
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    // Goes far past the 200 ms backoff, so a timer that survived the cancel would have fired. A
    // cancelled watch does not report "done" either.
    clock.advance(10'000);
    EXPECT_EQ(recorder.text, "1,drop");
    EXPECT_EQ(joined(streams.watchOpens), "0@0");
}

TEST_F(RunEventWatchTest, CancelWhileReadingStopsTheStreamAndDeliversNothingMore)
{
    // Arrives after listen() has returned the subscription that the handler cancels.
    streams.watches = {{runEvents({1, 2}), grpc::Status::OK, 1, true}};
    auto events = watchRunEvents<WatchedRunEvent>(false, streams.snapshotOpener(), streams.watchOpener(),
        WatchedRunEvent::output());
    subscription = events.listen({
        .onEvent =
            [this](const WatchedRunEvent& event) {
                recorder.add(event);
                // Cancelling from inside the handler: the second event is not delivered.
                subscription.cancel();
            },
        .onError = [this](std::exception_ptr) { recorder.push("error"); },
        .onDone = [this] { recorder.push("done"); },
    });
    // Reaches the scripted delay of 1 ms. Neither event 2 nor "done" may follow the cancel.
    clock.advance(1);
    EXPECT_EQ(recorder.text, "1");
    EXPECT_EQ(joined(streams.watchOpens), "0@0");
}

TEST_F(RunEventWatchTest, TheTerminalEventEndsTheWatchOnAStreamThePeerLeavesOpen)
{
    const struct {
        const char* name;
        bool replayFirst;
        std::vector<StreamPlay<llm::RunEvent>> watches;
        std::vector<StreamPlay<llm::RunSnapshotFrame>> snapshots;
        const char* delivered;
    } cases[] = {
        {"live", false, {{runEvents({1, 2}, 2), grpc::Status::OK, 0, true}}, {}, "1,2c,done"},
        {"liveAfterAReplay", true, {{runEvents({2, 3}, 3), grpc::Status::OK, 0, true}}, {{snapshotFrames(1)}},
            "[1],2,3c,done"},
        {"liveArrivingLater", false, {{runEvents({1}, 1), grpc::Status::OK, kHour, true}}, {}, "1c,done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own streams and recorder, but the clock is shared and keeps the time
        // that earlier cases used.
        ScriptedRunStreams scripted;
        scripted.watches.assign(c.watches.begin(), c.watches.end());
        scripted.snapshots.assign(c.snapshots.begin(), c.snapshots.end());
        Recorder delivered;
        auto events = watchRunEvents<WatchedRunEvent>(c.replayFirst, scripted.snapshotOpener(),
            scripted.watchOpener(), WatchedRunEvent::output());
        // Declared after the recorder and the streams, so it is destroyed before the objects its
        // handlers capture by reference.
        auto listening = events.listen({
            .onEvent = [&](const WatchedRunEvent& event) { delivered.add(event); },
            .onError = [&](std::exception_ptr error) { delivered.fail(error); },
            .onDone = [&] { delivered.push("done"); },
        });
        while (const auto due = clock.nextDueInMs())
            clock.advance(*due);
        EXPECT_EQ(delivered.text, c.delivered);
        // The peer never closes these live streams, so the count can only come from the watch
        // cancelling its own call. The replay in "liveAfterAReplay" ends by itself and adds
        // nothing.
        EXPECT_EQ(scripted.openCallsCancelled(), 1) << "the open call was not cancelled";
        // A single opening shows that the cancelled call was not taken for a drop and retried.
        EXPECT_EQ(scripted.watchOpens.size(), 1u);
    }
}

TEST_F(RunEventWatchTest, NothingOpensBeforeListen)
{
    // With replayFirst set the snapshot would be the first stream to open, so both kinds are
    // checked.
    auto events = watchRunEvents<WatchedRunEvent>(true, streams.snapshotOpener(), streams.watchOpener(),
        WatchedRunEvent::output());
    EXPECT_EQ(streams.snapshotOpens, 0);
    EXPECT_TRUE(streams.watchOpens.empty());
}

} // namespace
} // namespace tolvane
