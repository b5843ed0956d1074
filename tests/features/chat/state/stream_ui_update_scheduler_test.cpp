/*
 * Drives the scheduler under a fake clock through a small consumer that folds each stream event
 * into an answer and hands the result to the scheduler. A text delta waits for a timer that the
 * first waiting delta starts, while the tests' start, tool and completion events publish at once.
 * The recorded time and content of each publication show both when the scheduler fired and which
 * state of the answer it carried.
 */
#include "features/chat/state/stream_event_handler.h"
#include "features/chat/state/stream_ui_update_scheduler.h"

#include "fake_clock/fake_clock.h"

#include "stream_events.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::delta;

// Folds events and publishes the way a run's consumer does, recording each publication's time.
class Consumer {
public:
    // The event is folded before anything is scheduled, so the answer stays complete even when
    // nothing is published. While a snapshot projection is open, the scheduler is not told of the
    // event at all.
    void feed(const StreamEvent& event)
    {
        answer = handler.handleEvent(event, answer, session);
        if (session.hasProjection())
            return;
        scheduler.publishAfter(event, answer, [this](const ChatMessage& message) {
            published.append({clock().nowMs(), message.content});
        });
    }

    struct Publication {
        qint64 atMs;
        QString content;
    };

    StreamEventHandler handler;
    StreamSessionState session;
    StreamUiUpdateScheduler scheduler;
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t"));
    QList<Publication> published;
};

// The clock moves 3 ms before deltas 5, 10 and so on to 45, nine steps or 27 ms in all. The first
// delta arrives at 0 and sets the deadline at 33; later deltas add text without moving it.
TEST(StreamUiUpdateScheduler, FiftyDeltasIn30MsPublishOnceAt33Ms)
{
    ScopedFakeClock fake;
    Consumer consumer;
    QString expected;
    for (int i = 0; i < 50; ++i) {
        if (i % 5 == 0 && i > 0)
            fake.advance(3);   // 50 deltas over 27 ms
        consumer.feed(delta(QString::number(i % 10)));
        expected += QString::number(i % 10);
    }
    EXPECT_TRUE(consumer.published.isEmpty());
    // Now at 30 ms, still 3 ms short of the deadline.
    fake.advance(30 - 27);
    EXPECT_TRUE(consumer.published.isEmpty());
    fake.advance(3);
    ASSERT_EQ(consumer.published.size(), 1);
    EXPECT_EQ(consumer.published[0].atMs, 33);
    EXPECT_EQ(consumer.published[0].content, expected);
    fake.advance(1000);
    EXPECT_EQ(consumer.published.size(), 1);
}

// The tool event at 10 ms carries "ab", so the text of both waiting deltas goes out with it, and
// the timer due at 33 ms must not publish it again.
TEST(StreamUiUpdateScheduler, OtherEventsFlushAtOnceAndDropThePendingDelta)
{
    ScopedFakeClock fake;
    Consumer consumer;
    consumer.feed(StreamEvent::startMarker());
    ASSERT_EQ(consumer.published.size(), 1);
    consumer.feed(delta(QStringLiteral("a")));
    fake.advance(10);
    consumer.feed(delta(QStringLiteral("b")));
    StreamEvent tool;
    tool.phase = StreamPhase::toolCalling;
    consumer.feed(tool);
    ASSERT_EQ(consumer.published.size(), 2);
    EXPECT_EQ(consumer.published[1].atMs, 10);
    EXPECT_EQ(consumer.published[1].content, QStringLiteral("ab"));

    StreamEvent heartbeat;
    heartbeat.phase = StreamPhase::heartbeat;
    consumer.feed(heartbeat);
    fake.advance(100);
    EXPECT_EQ(consumer.published.size(), 2);   // the delta timer was stopped, a heartbeat shows nothing

    StreamEvent done;
    done.phase = StreamPhase::completed;
    consumer.feed(done);
    ASSERT_EQ(consumer.published.size(), 3);
    // 10 ms before the tool event plus the 100 ms waited after the heartbeat.
    EXPECT_EQ(consumer.published[2].atMs, 110);
}

// The "x" goes out at 33 ms. The replayed events stay silent through 100 ms more, then the commit
// publishes once, with "replay" alone and no trace of the earlier "x".
TEST(StreamUiUpdateScheduler, NothingIsPublishedDuringASnapshotReplay)
{
    ScopedFakeClock fake;
    Consumer consumer;
    consumer.feed(delta(QStringLiteral("x")));
    fake.advance(33);
    consumer.feed(StreamEvent::snapshotMarker(SnapshotProjection::begin));
    consumer.feed(StreamEvent::startMarker());
    consumer.feed(delta(QStringLiteral("replay")));
    fake.advance(100);
    EXPECT_EQ(consumer.published.size(), 1);
    consumer.feed(StreamEvent::snapshotMarker(SnapshotProjection::commit));
    ASSERT_EQ(consumer.published.size(), 2);
    EXPECT_EQ(consumer.published[1].content, QStringLiteral("replay"));
}

// Cancelling drops the publication, not the folded text: the "x" reappears in "xy" with the next
// one. flushPending publishes without the clock moving.
TEST(StreamUiUpdateScheduler, CancelDropsThePendingPublication)
{
    ScopedFakeClock fake;
    Consumer consumer;
    consumer.feed(delta(QStringLiteral("x")));
    consumer.scheduler.cancel();
    fake.advance(100);
    EXPECT_TRUE(consumer.published.isEmpty());
    consumer.feed(delta(QStringLiteral("y")));
    consumer.scheduler.flushPending();
    ASSERT_EQ(consumer.published.size(), 1);
    EXPECT_EQ(consumer.published[0].content, QStringLiteral("xy"));
}

} // namespace
} // namespace tolvane
