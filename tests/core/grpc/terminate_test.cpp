/*
 * Ends calls from the channel's side rather than the caller's. terminate leaves the ends to the
 * event loop and makes later calls fail with the same status, while endCallsNow finishes the open
 * calls before it returns. Both tests first wait until the server has seen the hanging call, so
 * that what they end is a call really under way.
 */
#include "bridge_fixture.h"

#include "core/grpc/end_calls_now.h"
#include "core/grpc/grpc_bridge.h"

#include <optional>

namespace tolvane {
namespace {

TEST_F(BridgeTest, TerminateFailsOpenCallsAndRefusesNewOnes)
{
    // The details mark this status as the test's own, since gRPC can report UNAVAILABLE by itself
    // when a connection fails.
    const grpc::Status replaced(grpc::StatusCode::UNAVAILABLE, "", "4012");
    EchoRequest hang = request("x");
    hang.set_hang(true);
    // No count is set, so the stream goes on until it is ended.
    EchoRequest endless = request("x");

    std::optional<grpc::Status> unaryEnd;
    startUnaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, hang, {}, nullptr,
        [&](UnaryResult<EchoResponse> r) { noteThread(); unaryEnd = r.status; });
    int streamed = 0;
    std::optional<grpc::Status> streamEnd;
    StreamHandlers<EchoResponse> handlers;
    handlers.onMessage = [&](const EchoResponse&) { noteThread(); ++streamed; };
    handlers.onFinished = [&](const CallStatus& end) { noteThread(); streamEnd = end.status; };
    auto stream = openServerStream<EchoRequest, EchoResponse>(channel, kExpandMethod, endless, {},
        std::move(handlers));
    ASSERT_TRUE(pumpUntil([&] { return streamed > 0 && server.callsTo(kEchoMethod).size() == 1; }));

    channel->terminate(replaced);
    EXPECT_FALSE(unaryEnd.has_value()) << "never inside terminate";
    ASSERT_TRUE(pumpUntil([&] { return unaryEnd && streamEnd; }));
    // Taken once both ends have arrived; the pumping for the refused call below gives any late
    // message time to raise streamed above it.
    const int streamedAtEnd = streamed;

    for (const auto& status : {*unaryEnd, *streamEnd}) {
        EXPECT_EQ(status.error_code(), grpc::StatusCode::UNAVAILABLE);
        EXPECT_EQ(status.error_details(), "4012");
    }
    std::optional<grpc::Status> refused;
    startUnaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, request("x"), {}, nullptr,
        [&](UnaryResult<EchoResponse> r) { noteThread(); refused = r.status; });
    // The two cancels are the hanging call and the stream. The refused call adds none, as it never
    // reaches the server.
    ASSERT_TRUE(pumpUntil([&] { return refused.has_value() && echo.cancelledCalls() == 2; }));
    EXPECT_EQ(refused->error_details(), "4012");
    EXPECT_EQ(streamed, streamedAtEnd) << "nothing after the end";
    EXPECT_EQ(server.callsTo(kEchoMethod).size(), 1u) << "the refused call never left";
    EXPECT_EQ(channel->calls().openCalls(), 0u);
}

// At the exit the event loop is gone: a call still open is ended there and then, and the
// coroutine awaiting it resumes with the failure and unwinds before the exit goes on, instead of
// staying suspended with its frames (terminate alone only posts the end for a loop that will not
// turn again).
TEST_F(BridgeTest, CallsEndedAtTheExitUnwindWhatAwaitsThemThereAndThen)
{
    EchoRequest hang = request("x");
    hang.set_hang(true);
    std::optional<grpc::StatusCode> ended;
    // The lambda needs a name: the coroutine reaches its captures through the closure object,
    // which must live until the coroutine is done.
    const auto awaiting = [&]() -> QCoro::Task<void> {
        const UnaryResult<EchoResponse> result = co_await unaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, hang);
        noteThread();
        ended = result.status.error_code();
    };
    QCoro::Task<void> task = awaiting();
    ASSERT_TRUE(pumpUntil([&] { return server.callsTo(kEchoMethod).size() == 1; }));

    endCallsNow(*channel, grpc::Status(grpc::StatusCode::UNAVAILABLE, "", "4012"));
    // Nothing pumps the loop since endCallsNow, so the coroutine can only have been resumed inside
    // it.
    EXPECT_EQ(ended, std::optional(grpc::StatusCode::UNAVAILABLE)) << "the awaiting coroutine is still suspended";
    ASSERT_TRUE(pumpUntil([&] { return echo.cancelledCalls() == 1; }));
}

} // namespace
} // namespace tolvane
