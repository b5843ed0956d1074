/*
 * Checks that plugin calls carry a worker type and a routing scope, and that they end with
 * CANCELLED once that scope is stale. The first tests cover the parts without a network: call
 * options, scope comparison, the scope check and the chunking of bytes. The PluginCallsTest cases
 * then run unary, server, client and bidirectional calls against the fake agent. Most of them
 * control staleness through the predicate given to calls(). Some predicates count or flip on each
 * use, so those tests depend on how many checks a call makes and in which order.
 */
#include "core/services/capability_routing_scope.h"
#include "core/services/chunk_transformer.h"
#include "core/services/plugin_call_options.h"
#include "core/services/plugin_scoped_calls.h"

#include "fake_agent_fixture.h"

#include "brivanta/facade/settings/settings.pb.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane {
namespace {

namespace bc = brivanta::client::common;
namespace cap = brivanta::facade::capability;
using Reply = brivanta::facade::settings::GetSettingResponse;
using Request = brivanta::facade::settings::GetSettingRequest;

// The messages used with this path are the settings ones. That works because the fake agent's
// catch-all replies to any method with the bytes it was given.
constexpr const char* kPluginMethod = "/brivanta.client.plugins.tts.TtsService/Synthesize";

const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 4, QStringLiteral("space-9"), 12};

// Returns the first match. An absent header gives nullopt, which a test can tell apart from a
// header with an empty value.
std::optional<std::string> header(const CallOptions& options, const std::string& key)
{
    for (const auto& [name, value] : options.metadata) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

// The worker type travels as decimal text, "41" for TTS and "80" for image OCR. The scope header
// is left out entirely when there is no scope, not sent empty.
TEST(PluginCallOptions, CarryTheWorkerTypeAndTheScopeWhenOneExists)
{
    const auto withoutScope = localPluginCallOptions(bc::WORKER_TYPE_TTS, std::nullopt);
    EXPECT_EQ(header(withoutScope, kWorkerTypeHeader), "41");
    EXPECT_FALSE(header(withoutScope, kRoutingScopeHeader).has_value());
    EXPECT_FALSE(withoutScope.timeout.has_value());
    EXPECT_EQ(header(localPluginCallOptions(bc::WORKER_TYPE_IMAGE_OCR, std::nullopt), kWorkerTypeHeader), "80");

    // The header value is the serialized scope message. Its length of 24 is 11 bytes for the
    // profile id, 2 for the generation, 9 for the space id and 2 for the revision.
    const auto bytes = header(localPluginCallOptions(bc::WORKER_TYPE_TTS, kScope), kRoutingScopeHeader);
    ASSERT_TRUE(bytes.has_value());
    // Fields 1 to 4 in order, never the authority kind (field 5).
    EXPECT_EQ(*bytes, std::string("\x0a\x09profile-1\x10\x04\x1a\x07space-9\x20\x0c", 24));
}

TEST(CapabilityRoutingScope, ComparesAllFourValuesAndConvertsBitForBit)
{
    auto other = kScope;
    // A difference in one value is enough: revision 13 against 12, with the other three equal.
    other.spaceRevision = 13;
    EXPECT_NE(kScope, other);
    EXPECT_EQ(kScope, (CapabilityRoutingScope{QStringLiteral("profile-1"), 4, QStringLiteral("space-9"), 12}));
    // Equal scopes must hash alike, or a hash container would miss an entry stored under an equal
    // key.
    EXPECT_EQ(qHash(kScope), qHash(CapabilityRoutingScope(kScope)));

    // The message fields are unsigned, so -1 keeps its 64 bits and reads as the largest value
    // instead of being clamped or refused.
    const auto negative = makeRoutingScope(-1, QStringLiteral("p"), QStringLiteral("s"), 0);
    EXPECT_EQ(negative.profile_generation(), 0xffffffffffffffffULL);
    EXPECT_EQ(negative.space_revision(), 0u);

    cap::RoutingScope received = toRoutingScope(kScope);
    EXPECT_TRUE(matchesCurrentScope(received, kScope));
    // The four values still agree, so the mismatch comes from the authority kind alone. A
    // comparison of just those values would accept this scope.
    received.set_authority_kind(cap::ROUTING_AUTHORITY_KIND_EXPLICIT_GATEWAY);
    EXPECT_FALSE(matchesCurrentScope(received, kScope));
    EXPECT_FALSE(matchesCurrentScope(toRoutingScope(kScope), std::nullopt));
}

// An empty result from check() lets the call go on, and a status stops it. Without a scope the
// predicate's false has no effect.
TEST(PluginScopeCheck, PassesWithoutScopeAndCancelsOnceTheScopeIsStale)
{
    EXPECT_FALSE(PluginScopeCheck(std::nullopt, [] { return false; }).check().has_value());
    EXPECT_FALSE(PluginScopeCheck(kScope, [] { return true; }).check().has_value());
    const auto refused = PluginScopeCheck(kScope, [] { return false; }).check();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(refused->error_message(), "插件请求范围已改变");
}

TEST(PluginScopeCheck, AHolderBuiltClientFollowsTheHolderAndTheScope)
{
    std::optional<CapabilityRoutingScope> current = kScope;
    bool holderCurrent = true;
    // The lambdas read the locals by reference and are asked again at each check(), so changing a
    // local below is enough to change the outcome.
    const auto check = PluginScopeCheck::forHolder(kScope, [&] { return current; }, [&] { return holderCurrent; });
    EXPECT_FALSE(check.check().has_value());

    current->spaceRevision += 1;  // a new revision of the active space
    EXPECT_TRUE(check.check().has_value());
    // Putting the old scope back makes the check pass again, so a refusal is not remembered.
    current = kScope;
    EXPECT_FALSE(check.check().has_value());
    current.reset();  // signed out
    EXPECT_TRUE(check.check().has_value());
    current = kScope;
    holderCurrent = false;  // the holder was disposed or rebuilt
    EXPECT_TRUE(check.check().has_value());

    // Built while no scope existed: never stopped.
    const auto unscoped = PluginScopeCheck::forHolder(std::nullopt, [&] { return current; }, [] { return false; });
    EXPECT_FALSE(unscoped.check().has_value());
}

// 600000 bytes give two chunks of 262144, and finish() hands over the remaining 600000 - 524288 =
// 75712.
TEST(ChunkTransformer, EmitsFullChunksAndTheRest)
{
    ChunkTransformer large;
    const auto chunks = large.add(QByteArray(600000, 'x'));
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].size(), 262144);
    EXPECT_EQ(chunks[1].size(), 262144);
    EXPECT_EQ(large.finish().size(), 75712);

    // The chunk comes out on the very byte that fills it, so finish() has nothing left. Holding it
    // back until the next add() would leave the list empty here.
    ChunkTransformer bytewise;
    QByteArrayList all;
    for (int i = 0; i < 262144; ++i)
        all += bytewise.add(QByteArray(1, 'y'));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].size(), 262144);
    EXPECT_TRUE(bytewise.finish().isEmpty());

    ChunkTransformer empty;
    EXPECT_TRUE(empty.finish().isEmpty());
}

class PluginCallsTest : public FakeAgentTest {
protected:
    // Call this from a test body, since the channel is set in SetUp. The predicate is evaluated
    // when a call checks its scope, not here, so it can change its answer in the middle of a call.
    PluginScopedCalls calls(std::optional<CapabilityRoutingScope> scope, std::function<bool()> isCurrent) const
    {
        return PluginScopedCalls(channels.channel, bc::WORKER_TYPE_TTS, PluginScopeCheck(scope, isCurrent));
    }

    // Waits for the coroutine within the expression, which keeps the temporary request, and a
    // temporary plugin passed by the caller, alive until the call is done.
    UnaryResult<Reply> call(const PluginScopedCalls& plugin) const
    {
        return QCoro::waitFor(plugin.unary<Request, Reply>(kPluginMethod, Request(), CallOptions{}));
    }
};

TEST_F(PluginCallsTest, TheNodeAgentReceivesBothHeaders)
{
    server.setCatchAllReply(grpc::Status::OK);
    ASSERT_TRUE(call(calls(kScope, [] { return true; })).ok());
    const auto recorded = server.callsTo(kPluginMethod);
    ASSERT_EQ(recorded.size(), 1u);
    const auto& metadata = recorded[0].metadata;
    // The count of one also rules out a header that was added twice.
    ASSERT_EQ(metadata.count(kWorkerTypeHeader), 1u);
    EXPECT_EQ(metadata.find(kWorkerTypeHeader)->second, "41");
    ASSERT_EQ(metadata.count(kRoutingScopeHeader), 1u);
    cap::RoutingScope decoded;
    ASSERT_TRUE(decoded.ParseFromString(metadata.find(kRoutingScopeHeader)->second));
    EXPECT_EQ(decoded.profile_id(), "profile-1");
    EXPECT_EQ(decoded.profile_generation(), 4u);
    EXPECT_EQ(decoded.space_id(), "space-9");
    EXPECT_EQ(decoded.space_revision(), 12u);
    EXPECT_EQ(decoded.SerializeAsString(), routingScopeHeaderBytes(kScope));
}

// The predicate answers false from the start, yet the call succeeds, because without a scope there
// is nothing that could become stale.
TEST_F(PluginCallsTest, WithoutScopeOnlyTheWorkerTypeIsSentAndChangesDoNotMatter)
{
    server.setCatchAllReply(grpc::Status::OK);
    ASSERT_TRUE(call(calls(std::nullopt, [] { return false; })).ok());
    const auto recorded = server.callsTo(kPluginMethod);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].metadata.count(kRoutingScopeHeader), 0u);
    EXPECT_EQ(recorded[0].metadata.count(kWorkerTypeHeader), 1u);
}

// The recorded calls are checked across methods, so an empty list shows that the refusal happened
// on the client and the agent saw no request.
TEST_F(PluginCallsTest, AStaleScopeStopsTheCallBeforeItLeaves)
{
    const auto result = call(calls(kScope, [] { return false; }));
    EXPECT_EQ(result.status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(result.status.error_message(), "插件请求范围已改变");
    EXPECT_TRUE(server.calls().empty());
}

// The predicate is true for the check before sending and false for the one after the reply. The
// agent has therefore handled the call, but the caller gets CANCELLED and an empty response
// instead of "late". A cancelled result thus does not prove that nothing ran.
TEST_F(PluginCallsTest, AReplyThatArrivesAfterTheScopeChangedIsReplacedByTheError)
{
    Reply reply;
    reply.set_value("late");
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    int checks = 0;
    const auto result = call(calls(kScope, [&] { return ++checks == 1; }));
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(result.status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(result.response.value(), "");
    EXPECT_EQ(server.callsTo(kPluginMethod).size(), 1u);
}

TEST_F(PluginCallsTest, AStreamMessageAfterTheScopeChangedBecomesTheError)
{
    Reply reply;
    reply.set_value("frame");
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    bool current = true;
    int messages = 0;
    std::optional<CallStatus> end;
    int ends = 0;
    StreamHandlers<Reply> handlers;
    handlers.onMessage = [&](const Reply&) { ++messages; };
    handlers.onFinished = [&](const CallStatus& status) {
        ++ends;
        end = status;
    };
    // The scope changes after the call has started, before its message is delivered.
    const auto plugin = calls(kScope, [&] { return std::exchange(current, false); });
    auto stream = plugin.serverStream<Request, Reply>(kPluginMethod, Request(), CallOptions{}, handlers);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(test::pumpUntil([&] { return end.has_value(); }));
    // The message is dropped, not delivered ahead of the error.
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(end->status.error_code(), grpc::StatusCode::CANCELLED);
    // The server's own end of the call (OK) is not reported a second time.
    ASSERT_TRUE(test::pumpUntil([&] { return stream->isFinished(); }));
    // Counted after the stream itself has finished, because a second report could still arrive
    // between the error and that point.
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(PluginCallsTest, AnUploadStopsAtTheFirstMessageAfterTheScopeChanged)
{
    server.setCatchAllReply(grpc::Status::OK);
    int checks = 0;
    std::optional<UnaryResult<Reply>> done;
    int reports = 0;
    // Checks: the start and the first message pass, the second message finds the scope changed.
    const auto plugin = calls(kScope, [&] { return ++checks <= 2; });
    int written = 0;
    auto upload = plugin.clientStream<Request, Reply>(
        kPluginMethod, CallOptions{},
        [&](UnaryResult<Reply> result) {
            ++reports;
            done = std::move(result);
        },
        [&](bool ok) { written += ok ? 1 : 0; });
    EXPECT_TRUE(upload->write(Request()));
    // Waits until the first message is written, so the refusal below falls on the second message
    // while the first has gone through.
    ASSERT_TRUE(test::pumpUntil([&] { return written == 1; }));
    // This write makes the third check, the first to fail. The result is asserted right after it
    // without pumping events, so the error must be reported before write() returns.
    EXPECT_FALSE(upload->write(Request()));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->status.error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(done->status.error_message(), "插件请求范围已改变");
    // After the refusal the upload stays closed: another write returns false, and neither it nor
    // writesDone() reports a second result.
    EXPECT_FALSE(upload->write(Request()));
    upload->writesDone();
    EXPECT_EQ(reports, 1);
}

TEST_F(PluginCallsTest, AnUploadWithACurrentScopeGetsItsReply)
{
    Reply reply;
    reply.set_value("stored");
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    std::optional<UnaryResult<Reply>> done;
    const auto plugin = calls(kScope, [] { return true; });
    // The write callback is left out, as this test needs just the final result.
    auto upload = plugin.clientStream<Request, Reply>(kPluginMethod, CallOptions{},
        [&](UnaryResult<Reply> result) { done = std::move(result); });
    EXPECT_TRUE(upload->write(Request()));
    // Ends the upload from the client's side; the reply is then awaited by pumping events.
    upload->writesDone();
    ASSERT_TRUE(test::pumpUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(done->ok());
    EXPECT_EQ(done->response.value(), "stored");
    EXPECT_EQ(server.callsTo(kPluginMethod).size(), 1u);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// With a scope that holds throughout, the stream passes on the agent's message and its OK end
// unchanged.
TEST_F(PluginCallsTest, ABidirectionalCallCarriesTheHeadersAndDeliversWhileTheScopeHolds)
{
    Reply reply;
    reply.set_value("partial");
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
    std::vector<std::string> received;
    std::optional<CallStatus> end;
    StreamHandlers<Reply> handlers;
    handlers.onMessage = [&](const Reply& message) { received.push_back(message.value()); };
    handlers.onFinished = [&](const CallStatus& status) { end = status; };
    const auto plugin = calls(kScope, [] { return true; });
    auto stream = plugin.bidiStream<Request, Reply>(kPluginMethod, CallOptions{}, handlers);
    EXPECT_TRUE(stream->write(Request()));
    stream->writesDone();
    ASSERT_TRUE(test::pumpUntil([&] { return end.has_value(); }));
    EXPECT_TRUE(end->ok());
    EXPECT_EQ(received, std::vector<std::string>{"partial"});
    const auto recorded = server.callsTo(kPluginMethod);
    ASSERT_EQ(recorded.size(), 1u);
    // The scope header goes out on this kind of call too, though no message needs to carry it.
    EXPECT_EQ(recorded[0].metadata.count(kRoutingScopeHeader), 1u);
}

// A refused start still returns a usable stream object, not null. It already counts as finished,
// and writes to it return false.
TEST_F(PluginCallsTest, AStreamRefusedAtItsStartReportsOnceAndSendsNothing)
{
    int ends = 0;
    StreamHandlers<Reply> handlers;
    handlers.onFinished = [&](const CallStatus& status) {
        ++ends;
        EXPECT_EQ(status.status.error_code(), grpc::StatusCode::CANCELLED);
    };
    // The end is reported without pumping events, so onFinished can run before this statement has
    // assigned the stream; a handler must not rely on that variable. The temporary
    // PluginScopedCalls is gone after this line, while the stream is still used.
    auto stream = calls(kScope, [] { return false; }).bidiStream<Request, Reply>(kPluginMethod, CallOptions{}, handlers);
    EXPECT_FALSE(stream->write(Request()));
    EXPECT_TRUE(stream->isFinished());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(server.calls().empty());
}

} // namespace
} // namespace tolvane
