/*
 * Opens server, client and bidirectional streams against the echo server and checks the order of
 * delivery, the way each stream ends and the silence after a cancel. Each test starts a stream and
 * then pumps the event loop until its callbacks have recorded the expected state. Most server and
 * bidirectional tests record into a StreamLog through logTo; the client-stream tests wait for a
 * single UnaryResult instead.
 */
#include "bridge_fixture.h"

#include "core/grpc/stream_call.h"

#include <optional>
#include <vector>

namespace tolvane {
namespace {

using EchoStream = StreamCallPtr<EchoRequest, EchoResponse>;

// Collects what a stream delivers, checking the thread of each callback.
struct StreamLog {
    std::vector<int> indices;
    std::vector<std::string> texts;
    // Empty until onFinished runs, so it also serves as the flag that tells late callbacks from
    // timely ones.
    std::optional<CallStatus> end;
    int callbacksAfterEnd = 0;
};

class StreamTest : public BridgeTest {
protected:
    // The handlers keep references to the log and the fixture, so the log has to outlive the
    // stream's callbacks. Declare it before the stream handle, which is then destroyed first.
    StreamHandlers<EchoResponse> logTo(StreamLog& log)
    {
        StreamHandlers<EchoResponse> handlers;
        handlers.onMessage = [this, &log](const EchoResponse& message) {
            noteThread();
            log.callbacksAfterEnd += log.end ? 1 : 0;
            log.indices.push_back(message.index());
            log.texts.push_back(message.text());
        };
        handlers.onFinished = [this, &log](const CallStatus& end) {
            noteThread();
            log.callbacksAfterEnd += log.end ? 1 : 0;
            log.end = end;
        };
        return handlers;
    }

    // With count n the messages carry the indices 0 to n - 1; a count of 0 is used for a stream
    // that runs until it is cancelled.
    EchoRequest expand(int count)
    {
        EchoRequest message = request("tick");
        message.set_count(count);
        return message;
    }
};

TEST_F(StreamTest, ServerStreamDeliversEveryMessageInOrderThenTheStatus)
{
    StreamLog log;
    EchoStream stream = openServerStream<EchoRequest, EchoResponse>(channel, kExpandMethod,
        expand(500), {}, logTo(log));
    ASSERT_TRUE(pumpUntil([&] { return log.end.has_value(); }));

    EXPECT_TRUE(log.end->ok());
    ASSERT_EQ(log.indices.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(log.indices[i], i);
    }
    EXPECT_EQ(log.end->trailingMetadata.find("x-echo-trailing")->second, "bye");
    EXPECT_EQ(log.callbacksAfterEnd, 0);
    EXPECT_TRUE(stream->isFinished());
    EXPECT_EQ(channel->calls().openCalls(), 0u);
}

TEST_F(StreamTest, ServerStreamFailureComesAfterTheMessagesSent)
{
    EchoRequest message = expand(2);
    message.set_fail_code(grpc::StatusCode::UNAUTHENTICATED);
    message.set_fail_details("details");
    StreamLog log;
    EchoStream stream = openServerStream<EchoRequest, EchoResponse>(channel, kExpandMethod, message,
        {}, logTo(log));
    ASSERT_TRUE(pumpUntil([&] { return log.end.has_value(); }));

    EXPECT_EQ(log.indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(log.end->status.error_code(), grpc::StatusCode::UNAUTHENTICATED);
    EXPECT_EQ(log.end->status.error_details(), "details");
}

// The first round cancels and keeps the handle, the second drops the handle. Both do it inside
// onMessage, on the tenth message, so the call has to survive being ended from its own callback.
// Ending a stream this way is silent: onFinished does not run either.
TEST_F(StreamTest, CancelOrDestroyMidStreamStopsEveryCallback)
{
    for (const bool destroy : {false, true}) {
        StreamLog log;
        EchoStream stream;
        auto handlers = logTo(log);
        // Copied out before onMessage is replaced; calling handlers.onMessage from the new handler
        // would not reach the logging one.
        auto deliver = handlers.onMessage;
        handlers.onMessage = [&, deliver](const EchoResponse& message) {
            deliver(message);
            if (log.indices.size() == 10) {
                destroy ? stream.reset() : stream->cancel();
            }
        };
        // The server's count runs on across both rounds, so each round waits for one more than it
        // started with: 1, then 2.
        const int cancelledBefore = echo.cancelledCalls();
        stream = openServerStream<EchoRequest, EchoResponse>(channel, kExpandMethod, expand(0), {},
            std::move(handlers));

        ASSERT_TRUE(pumpUntil([&] {
            return echo.cancelledCalls() == cancelledBefore + 1 && channel->calls().openCalls() == 0;
        }));
        // The condition never holds, so this just turns the loop for 20 ms, and its result is
        // ignored.
        pumpUntil([] { return false; }, std::chrono::milliseconds(20));   // late events, if any
        EXPECT_EQ(log.indices.size(), 10u) << "destroy=" << destroy;
        EXPECT_FALSE(log.end.has_value());
    }
}

TEST_F(StreamTest, ClientStreamSendsPacedWritesAndGetsOneReply)
{
    std::optional<UnaryResult<EchoResponse>> result;
    int written = 0;
    EchoStream upload;
    // Holds upload by reference because the handle is assigned only below. The first call is made
    // by hand and each confirmed write makes the next: after the 50th confirmation written is 50,
    // so the writing side is closed instead.
    auto sendNext = [&] {
        if (written < 50) {
            upload->write(request("c"));
            ++written;
        } else {
            upload->writesDone();
        }
    };
    upload = openClientStream<EchoRequest, EchoResponse>(channel, kCollectMethod, {},
        [&](UnaryResult<EchoResponse> r) { noteThread(); result = std::move(r); },
        [&](bool ok) {
            noteThread();
            EXPECT_LE(upload->pendingWrites(), 0u) << "one write at a time";
            if (ok) {
                sendNext();
            }
        });
    sendNext();
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));

    ASSERT_TRUE(result->ok()) << result->status.error_message();
    EXPECT_EQ(result->response.received(), 50);
    EXPECT_EQ(result->response.text(), std::string(50, 'c'));
}

// A reply count other than one is turned into INTERNAL, and with two replies the first is not
// handed over beside the failure. Without a write callback here, both writes are made back to
// back.
TEST_F(StreamTest, ClientStreamWithoutExactlyOneReplyFails)
{
    // Chat answers every request, so zero or two requests give zero or two replies.
    for (const int requests : {0, 2}) {
        std::optional<UnaryResult<EchoResponse>> result;
        EchoStream upload = openClientStream<EchoRequest, EchoResponse>(channel, kChatMethod, {},
            [&](UnaryResult<EchoResponse> r) { result = std::move(r); });
        for (int i = 0; i < requests; ++i) {
            upload->write(request("a"));
        }
        upload->writesDone();
        ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->status.error_code(), grpc::StatusCode::INTERNAL) << requests;
        EXPECT_EQ(result->response.text(), "");
    }
}

TEST_F(StreamTest, BidiStreamAnswersEachWrite)
{
    StreamLog log;
    EchoStream chat = openBidiStream<EchoRequest, EchoResponse>(channel, kChatMethod, {}, logTo(log));
    chat->write(request("one"));
    // Waits for the first answer while the writing side is still open, which shows that replies
    // are not held back until writesDone.
    ASSERT_TRUE(pumpUntil([&] { return log.texts.size() == 1; }));
    chat->write(request("two"));
    chat->writesDone();
    EXPECT_FALSE(chat->write(request("late"))) << "writing side closed";
    ASSERT_TRUE(pumpUntil([&] { return log.end.has_value(); }));

    EXPECT_TRUE(log.end->ok());
    EXPECT_EQ(log.texts, (std::vector<std::string>{"one", "two"}));
}

} // namespace
} // namespace tolvane
