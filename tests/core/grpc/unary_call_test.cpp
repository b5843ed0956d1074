/*
 * Checks single-reply calls through both entry points: unaryCall, awaited as a coroutine, and
 * startUnaryCall, which reports to a callback. The tests cover what a result carries, the order of
 * interceptors and caller, deadlines, the death of a call's owner, and channel settings for
 * retries and reply size. Coroutine results are mostly fetched with QCoro::waitFor, which turns
 * the event loop until the task is done; callback tests pump the loop themselves. A reply set as
 * the catch-all stands in for services the fake server does not implement.
 */
#include "bridge_fixture.h"

#include "core/async/owner_gone.h"
#include "core/grpc/unary_call.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tolvane {
namespace {

using EchoResult = UnaryResult<EchoResponse>;

// Records what the hooks saw, and adds a header of its own.
class RecordingInterceptor : public CallInterceptor {
public:
    // Metadata has to be added before the call starts, as gRPC sends the context's headers with
    // it; the test looks for this header on the server.
    void onStart(const CallInfo& call, grpc::ClientContext& context) override
    {
        offUiThread += isUiThread() ? 0 : 1;
        started.push_back(call.method);
        context.AddMetadata("x-intercepted", "1");
    }
    void onFinish(const CallInfo& call, const grpc::Status& status) override
    {
        offUiThread += isUiThread() ? 0 : 1;
        finished.emplace_back(call.method, status.error_code());
    }

    std::vector<std::string> started;
    std::vector<std::pair<std::string, grpc::StatusCode>> finished;
    // Counted here because the interceptor cannot reach the fixture's noteThread; the test checks
    // it separately.
    int offUiThread = 0;
};

// What the coroutines awaiting an owner-bound call did; `held` is kept by their frames.
struct AwaitingChain {
    // Its use count tells how many frames are alive: one reference belongs to this struct, and
    // each suspended coroutine adds its own.
    std::shared_ptr<int> held = std::make_shared<int>(0);
    bool resumedAfterTheCall = false;
    bool outerFinished = false;
    // Kept as a pointer so that the test can rethrow it outside the coroutine and check its type.
    std::exception_ptr outerCaught;
};

// The body never uses held: as a by-value parameter it is stored in the coroutine's frame and
// released only when that frame is freed. The chain is a raw pointer and must outlive the
// coroutine.
QCoro::Task<EchoResult> awaitOwnedCall(std::shared_ptr<GrpcChannel> channel, EchoRequest message, QObject* owner,
    [[maybe_unused]] std::shared_ptr<int> held, AwaitingChain* chain)
{
    auto call = unaryCall<EchoRequest, EchoResponse>(std::move(channel), kEchoMethod, std::move(message), {}, owner);
    EchoResult result = co_await call;
    // Reached only if the co_await returns; an exception thrown there skips it and leaves the flag
    // false.
    chain->resumedAfterTheCall = true;
    co_return result;
}

// The outer of two nested coroutines, there to show that the exception passes through the inner
// one. It catches everything, so it ends normally and can set outerFinished.
QCoro::Task<void> awaitTheAwaiter(std::shared_ptr<GrpcChannel> channel, EchoRequest message, QObject* owner,
    AwaitingChain* chain)
{
    std::shared_ptr<int> held = chain->held;
    try {
        auto inner = awaitOwnedCall(std::move(channel), std::move(message), owner, held, chain);
        co_await inner;
    } catch (...) {
        chain->outerCaught = std::current_exception();
    }
    chain->outerFinished = true;
}

TEST_F(BridgeTest, UnarySuccessCarriesReplyHeadersAndDeadline)
{
    // The length is given because the value starts with a NUL: three raw bytes plus the seven
    // letters of "routing" make 10. gRPC accepts such bytes only under a key ending in "-bin".
    const std::string binary("\x00\xff\x10routing", 10);
    CallOptions options;
    options.timeout = std::chrono::seconds(30);
    options.metadata = {{"x-brivanta-local-plugin-worker-type", "7"},
        {"x-brivanta-routing-scope-bin", binary}};

    // Read before the call starts, so the deadline should lie about 30 s after it. The bounds of
    // 29 and 31 s leave a second either way for the time spent starting the call and for rounding
    // on the wire.
    const auto before = std::chrono::system_clock::now();
    auto call = [&]() -> QCoro::Task<EchoResult> {
        auto result = co_await unaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, request("hi"), options);
        noteThread();
        co_return result;
    };
    const EchoResult result = QCoro::waitFor(call());

    ASSERT_TRUE(result.ok()) << result.status.error_message();
    EXPECT_EQ(result.response.text(), "hi");
    EXPECT_EQ(result.response.metadata().at("x-brivanta-local-plugin-worker-type"), "7");
    EXPECT_EQ(result.response.metadata().at("x-brivanta-routing-scope-bin"), binary);
    EXPECT_EQ(result.initialMetadata.find("x-echo-initial")->second, "hello");
    EXPECT_EQ(result.trailingMetadata.find("x-echo-trailing")->second, "bye");

    const auto calls = server.callsTo(kEchoMethod);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].authority, server.authority());
    ASSERT_TRUE(calls[0].deadline.has_value());
    EXPECT_GT(*calls[0].deadline, before + std::chrono::seconds(29));
    EXPECT_LT(*calls[0].deadline, before + std::chrono::seconds(31));
    EXPECT_EQ(channel->calls().openCalls(), 0u);
}

// The rows leave out the details or the message in turn, so an empty part has to stay empty and
// not be filled in. The first row's details end in a NUL, which is lost if they are ever handled
// as a C string.
TEST_F(BridgeTest, UnaryFailuresKeepCodeMessageAndDetails)
{
    struct Case {
        grpc::StatusCode code;
        std::string message;
        std::string details;
    };
    const Case cases[] = {
        {grpc::StatusCode::UNAUTHENTICATED, "sign in", std::string("\x08\x01\x12\x00", 4)},
        {grpc::StatusCode::PERMISSION_DENIED, "denied", ""},
        {grpc::StatusCode::FAILED_PRECONDITION, "", "error-record-bytes"},
    };
    for (const auto& c : cases) {
        EchoRequest message = request("x");
        message.set_fail_code(c.code);
        message.set_fail_message(c.message);
        message.set_fail_details(c.details);
        auto task = unaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, message);
        const EchoResult result = QCoro::waitFor(task);
        EXPECT_EQ(result.status.error_code(), c.code);
        EXPECT_EQ(result.status.error_message(), c.message);
        EXPECT_EQ(result.status.error_details(), c.details);
        EXPECT_EQ(result.response.text(), "") << "no reply on failure";
    }
}

// Pins the order at the end of a call: onFinish runs first, then the caller's callback.
TEST_F(BridgeTest, InterceptorsDecorateAndObserveBeforeTheCaller)
{
    auto interceptor = std::make_shared<RecordingInterceptor>();
    CallOptions options;
    options.interceptors = {interceptor};
    EchoRequest message = request("x");
    message.set_fail_code(grpc::StatusCode::UNAUTHENTICATED);

    std::optional<EchoResult> result;
    std::size_t finishedSeenByCaller = 0;
    startUnaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, message, options, nullptr,
        [&](EchoResult r) {
            noteThread();
            // Read inside the callback, since after the pump the count would be 1 in either order.
            // A 0 here would mean that the caller was told before the interceptor.
            finishedSeenByCaller = interceptor->finished.size();
            result = std::move(r);
        });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));

    EXPECT_EQ(interceptor->started, std::vector<std::string>{kEchoMethod});
    ASSERT_EQ(interceptor->finished.size(), 1u);
    EXPECT_EQ(interceptor->finished[0].second, grpc::StatusCode::UNAUTHENTICATED);
    EXPECT_EQ(finishedSeenByCaller, 1u);
    EXPECT_EQ(interceptor->offUiThread, 0);
    EXPECT_EQ(server.calls().back().metadata.find("x-intercepted")->second, "1");
}

TEST_F(BridgeTest, DeadlinePassesWithoutAnswer)
{
    EchoRequest message = request("x");
    // The server never answers, so only the deadline can end the call.
    message.set_hang(true);
    CallOptions options;
    options.timeout = std::chrono::milliseconds(150);
    auto task = unaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, message, options);
    const EchoResult result = QCoro::waitFor(task);
    EXPECT_EQ(result.status.error_code(), grpc::StatusCode::DEADLINE_EXCEEDED);
    EXPECT_EQ(channel->calls().openCalls(), 0u);
}

TEST_F(BridgeTest, DestroyedOwnerCancelsTheCallAndHearsNothing)
{
    EchoRequest message = request("x");
    message.set_hang(true);
    auto owner = std::make_unique<QObject>();
    bool called = false;
    startUnaryCall<EchoRequest, EchoResponse>(channel, kEchoMethod, message, {}, owner.get(),
        [&](EchoResult) { called = true; });
    ASSERT_TRUE(pumpUntil([&] { return server.callsTo(kEchoMethod).size() == 1; }));

    owner.reset();
    // Waits for both sides, the server seeing the cancel and the channel dropping the call, before
    // called is checked. A callback made on the way would have shown by then.
    ASSERT_TRUE(pumpUntil([&] { return echo.cancelledCalls() == 1 && channel->calls().openCalls() == 0; }));
    EXPECT_FALSE(called);
}

// A coroutine awaiting an owner-bound call is not left suspended for the rest of the process
// once the owner goes: at once, without a turn of the event loop, its co_await throws OwnerGone,
// none of its code after the co_await runs, and its frame and those of the coroutines awaiting it
// are freed (what they hold is released).
TEST_F(BridgeTest, DestroyedOwnerUnwindsTheCoroutinesAwaitingTheCall)
{
    EchoRequest message = request("x");
    message.set_hang(true);
    auto owner = std::make_unique<QObject>();
    AwaitingChain chain;
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its Task, so the test follows it through chain alone.
    awaitTheAwaiter(channel, message, owner.get(), &chain);
    ASSERT_TRUE(pumpUntil([&] { return server.callsTo(kEchoMethod).size() == 1; }));
    // One reference in chain, one in the outer coroutine's local and one in the inner coroutine's
    // parameter.
    EXPECT_EQ(chain.held.use_count(), 3);

    owner.reset();
    // Checked right after the reset, with no pumping between, so the unwinding must have happened
    // inside the owner's destruction.
    EXPECT_TRUE(chain.outerFinished);
    EXPECT_FALSE(chain.resumedAfterTheCall);
    // Must stop the test when empty, because rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(chain.outerCaught);
    EXPECT_THROW(std::rethrow_exception(chain.outerCaught), OwnerGone);
    EXPECT_EQ(chain.held.use_count(), 1);
    ASSERT_TRUE(pumpUntil([&] { return echo.cancelledCalls() == 1 && channel->calls().openCalls() == 0; }));
}

TEST_F(BridgeTest, NothingIsResubmittedEvenWhenTheServiceConfigAsksForRetries)
{
    // The catch-all answers without headers, which leaves a failed call open to retries.
    const std::string method = "/tolvane.test.Unserved/Call";
    server.setCatchAllReply(grpc::Status(grpc::StatusCode::UNAVAILABLE, "busy"));
    const char* retryConfig = R"({"methodConfig": [{"name": [{"service": "tolvane.test.Unserved"}],
        "retryPolicy": {"maxAttempts": 3, "initialBackoff": "0.01s", "maxBackoff": "0.01s",
        "backoffMultiplier": 1, "retryableStatusCodes": ["UNAVAILABLE"]}}]})";
    // The first row shows that the policy would be applied if gRPC's retries were on.
    for (const bool retriesOff : {false, true}) {
        // Both rows carry the same retry policy and differ only in the base arguments. maxAttempts
        // includes the first try, so with retries on the server sees 3 calls, and with the base
        // arguments just 1.
        grpc::ChannelArguments arguments = retriesOff ? baseChannelArguments() : grpc::ChannelArguments();
        arguments.SetServiceConfigJSON(retryConfig);
        auto retrying = std::make_shared<GrpcChannel>(createTlsChannel(clientConfig(), arguments));
        // Without this the second row would also count the 3 calls of the first.
        server.clearCalls();
        auto task = unaryCall<EchoRequest, EchoResponse>(retrying, method, request("x"));
        EXPECT_EQ(QCoro::waitFor(task).status.error_code(), grpc::StatusCode::UNAVAILABLE);
        EXPECT_EQ(server.callsTo(method).size(), retriesOff ? 1u : 3u);
    }
}

TEST_F(BridgeTest, RepliesLargerThanGrpcsDefaultLimitArrive)
{
    const std::string method = "/tolvane.test.Unserved/Large";
    EchoResponse reply;
    // 9 MiB, above the 4 MiB that gRPC accepts for a received message by default; the base
    // arguments have to raise that limit.
    reply.set_text(std::string(9 * 1024 * 1024, 'x'));
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    auto large = std::make_shared<GrpcChannel>(createTlsChannel(clientConfig(), baseChannelArguments()));
    auto task = unaryCall<EchoRequest, EchoResponse>(large, method, request("x"));
    const EchoResult result = QCoro::waitFor(task);
    ASSERT_TRUE(result.ok()) << result.status.error_message();
    EXPECT_EQ(result.response.text().size(), reply.text().size());
}

// Before a reply is set, an unknown method fails with UNIMPLEMENTED; afterwards the same channel
// gets the scripted one. The reply is given as serialized bytes, which the client parses as the
// response type named in the call, whatever the method. Both calls are recorded, the failed one
// included.
TEST_F(BridgeTest, UnservedMethodsReachTheCatchAll)
{
    const std::string method = "/brivanta.facade.llm.RunService/StartRun";
    auto task = unaryCall<EchoRequest, EchoResponse>(channel, method, request("x"));
    EXPECT_EQ(QCoro::waitFor(task).status.error_code(), grpc::StatusCode::UNIMPLEMENTED);

    EchoResponse reply;
    reply.set_text("scripted");
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    auto second = unaryCall<EchoRequest, EchoResponse>(channel, method, request("x"));
    const EchoResult result = QCoro::waitFor(second);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.text(), "scripted");
    EXPECT_EQ(server.callsTo(method).size(), 2u);
}

} // namespace
} // namespace tolvane
