// Many calls ending in different ways at once: every call must end exactly once, and nothing may
// reach a handle that was dropped.

#include "bridge_fixture.h"

#include "core/grpc/grpc_bridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <vector>

namespace tolvane {
namespace {

using EchoStream = StreamCallPtr<EchoRequest, EchoResponse>;

class LifetimeTest : public BridgeTest {
protected:
    struct Tally {
        int ends = 0;
        int messages = 0;
        grpc::StatusCode lastCode = grpc::StatusCode::OK;
    };

    EchoStream openEndless(Tally& tally)
    {
        StreamHandlers<EchoResponse> handlers;
        handlers.onMessage = [this, &tally](const EchoResponse&) { noteThread(); ++tally.messages; };
        handlers.onFinished = [this, &tally](const CallStatus& end) {
            noteThread();
            ++tally.ends;
            tally.lastCode = end.status.error_code();
        };
        return openServerStream<EchoRequest, EchoResponse>(channel, kExpandMethod, request("x"), {},
            std::move(handlers));
    }

    void startHanging(Tally& tally)
    {
        EchoRequest hang = request("x");
        hang.set_hang(true);
        startUnaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, hang, {}, nullptr,
            [this, &tally](UnaryResult<EchoResponse> result) {
                noteThread();
                ++tally.ends;
                tally.lastCode = result.status.error_code();
            });
    }
};

TEST_F(LifetimeTest, DroppedAndTerminatedCallsEndOnceEach)
{
    constexpr int kCalls = 16;
    std::vector<Tally> kept(kCalls), dropped(kCalls), unary(kCalls);
    std::vector<EchoStream> streams;
    for (int i = 0; i < kCalls; ++i) {
        streams.push_back(openEndless(kept[i]));
        openEndless(dropped[i]).reset();   // dropped at once, some before any answer
        startHanging(unary[i]);
    }
    ASSERT_TRUE(pumpUntil([&] { return server.callsTo(kEchoMethod).size() == kCalls; }));
    ASSERT_TRUE(pumpUntil([&] { return kept.back().messages > 0; }));

    channel->terminate(grpc::Status(grpc::StatusCode::UNAVAILABLE, "replaced"));
    EXPECT_EQ(channel->calls().openCalls(), 0u);
    const auto ended = [](const std::vector<Tally>& tallies) {
        return std::all_of(tallies.begin(), tallies.end(), [](const Tally& t) { return t.ends > 0; });
    };
    ASSERT_TRUE(pumpUntil([&] { return ended(kept) && ended(unary); }));
    // Late events, if any, have run once the calls let go of the channel: only the kept streams'
    // calls, held by their handles, still hold it then.
    ASSERT_TRUE(pumpUntil([&] { return channel.use_count() == 1 + kCalls; }));

    for (int i = 0; i < kCalls; ++i) {
        EXPECT_EQ(kept[i].ends, 1);
        EXPECT_EQ(kept[i].lastCode, grpc::StatusCode::UNAVAILABLE);
        EXPECT_EQ(unary[i].ends, 1);
        EXPECT_EQ(unary[i].lastCode, grpc::StatusCode::UNAVAILABLE);
        EXPECT_EQ(dropped[i].ends + dropped[i].messages, 0);
    }
}

// A call's last reference, and with it its channel's, goes on the UI thread: a gRPC channel
// dropped on gRPC's completion thread makes that thread join itself, and gRPC aborts.
TEST_F(LifetimeTest, CallsLetGoOfTheirChannelOnTheUiThread)
{
    constexpr int kCalls = 500;
    std::atomic<int> released{0};
    std::atomic<int> releasedOffUi{0};
    // Each call gets a channel of its own that nobody else holds, so its release is the call's.
    const auto ownChannel = [&] {
        return std::shared_ptr<GrpcChannel>(new GrpcChannel(channel->channel()), [&](GrpcChannel* own) {
            releasedOffUi += isUiThread() ? 0 : 1;
            delete own;
            ++released;
        });
    };
    EchoRequest finite = request("x");
    finite.set_count(1);
    std::vector<EchoStream> streams;
    for (int i = 0; i < kCalls; ++i) {
        startUnaryCall<EchoRequest, EchoResponse>(ownChannel(), kEchoMethod, request("x"), {}, nullptr,
            [](const UnaryResult<EchoResponse>&) {});
        streams.push_back(openServerStream<EchoRequest, EchoResponse>(ownChannel(), kExpandMethod, finite, {}, {}));
    }
    streams.clear();
    // Spinning picks each completion up as soon as it is posted, while gRPC's thread is still
    // inside the callback that posted it.
    QElapsedTimer bound;
    bound.start();
    while (released < 2 * kCalls && bound.elapsed() < 30'000) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(released, 2 * kCalls);
    EXPECT_EQ(releasedOffUi, 0);
}

TEST_F(LifetimeTest, ServerGoingAwayEndsOpenCallsWithAFailure)
{
    Tally stream, hanging;
    EchoStream open = openEndless(stream);
    startHanging(hanging);
    ASSERT_TRUE(pumpUntil([&] { return stream.messages > 0 && server.callsTo(kEchoMethod).size() == 1; }));

    server.shutdown();
    ASSERT_TRUE(pumpUntil([&] { return stream.ends == 1 && hanging.ends == 1; }));
    EXPECT_NE(stream.lastCode, grpc::StatusCode::OK);
    EXPECT_NE(hanging.lastCode, grpc::StatusCode::OK);
    EXPECT_EQ(channel->calls().openCalls(), 0u);
}

} // namespace
} // namespace tolvane
