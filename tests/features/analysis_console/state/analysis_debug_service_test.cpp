/*
 * Runs the debug service and the analysis clients against a fake worker that answers from queued
 * replies and records each call. A test sets the routing scope, queues a reply, runs the call and
 * then reads the recorded headers, deadline and request. The scope is followed through a call:
 * read at its start, sent as a header, and compared again when the answer arrives. Replies are
 * queued before the call that consumes them, and a gated reply holds a call open while the scope
 * changes.
 */
#include "features/analysis_console/state/analysis_debug_service.h"

#include "tests/features/analysis_console/analysis_console_fixture.h"

#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"

namespace tolvane::test {
namespace {

namespace pa = brivanta::client::plugins::analysis;

// Where capture() leaves the end of a task: value or error is filled first and done is set last,
// so a test that sees done can read the others.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

// Turns a task that may throw into one that records its end, so a test can act while the call is
// still running. QCoro tasks start at once, so the call is under way when this returns. out is
// held by reference and must outlive the coroutine.
template <class T>
QCoro::Task<> capture(QCoro::Task<T> task, Outcome<T>& out)
{
    try {
        out.value = co_await std::move(task);
    } catch (...) {
        out.error = std::current_exception();
    }
    // Placed after the try block so that success and failure both end the wait.
    out.done = true;
}

// Rethrows the stored exception to get its type back. error must hold an exception, as
// std::rethrow_exception requires; one that is not a GrpcError becomes UNKNOWN, so a status check
// fails readably.
grpc::Status statusOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GrpcError& failure) {
        return failure.status;
    } catch (...) {
        return grpc::Status(grpc::StatusCode::UNKNOWN, "not a gRPC error");
    }
}

std::string headerOf(const RecordedCall& call, const std::string& key)
{
    const auto found = call.metadata.find(key);
    return found == call.metadata.end() ? std::string("<none>") : found->second;
}

class AnalysisDebugServiceTest : public AnalysisConsoleFixture {
protected:
    std::shared_ptr<const AnalysisDebugService> service() { return container->read(analysisDebugServiceProvider); }

    ChunkSplitDebugInput chunkInput()
    {
        ChunkSplitDebugInput input;
        input.text = QStringLiteral("今天天气很好。");
        return input;
    }
};

TEST_F(AnalysisDebugServiceTest, EachCallCarriesTheWorkerHeaderTheScopeAndItsDeadline)
{
    // The spaces around the id are there to be trimmed: the request at the end of this test must
    // carry "space-a".
    routing = analysisScopeOf("  space-a ");
    agent.worker.chunk.ChunkSplitReplies.push(UnaryReply<pa::ChunkSplitResponse>::success({}));
    agent.worker.language.DetectLanguageReplies.push(UnaryReply<pa::DetectLanguageResponse>::success({}));
    agent.worker.tokenize.TokenizeReplies.push(UnaryReply<pa::TokenizeResponse>::success({}));
    agent.worker.dependency.ParseDependenciesReplies.push(UnaryReply<pa::ParseDependenciesResponse>::success({}));
    agent.worker.dependency.ExtractRelationsReplies.push(UnaryReply<pa::ExtractRelationsResponse>::success({}));
    const auto debug = service();
    // Taken once, before all five calls. Each measured span is therefore the call's timeout plus
    // the time spent on the calls before it.
    const auto before = std::chrono::system_clock::now();
    testing::waitForTask(debug->chunkSplit(chunkInput()));
    testing::waitForTask(debug->detectLanguage({}));
    testing::waitForTask(debug->tokenize({}));
    // These two methods take a function that builds the request from the scope; the scope is
    // ignored here because only headers and deadline are checked.
    testing::waitForTask(debug->parseDependencies([](const CapabilityRoutingScope&) { return pa::ParseDependenciesRequest(); }));
    testing::waitForTask(debug->extractRelations([](const CapabilityRoutingScope&) { return pa::ExtractRelationsRequest(); }));

    struct Expected {
        const char* method;
        int seconds;
    };
    // This name hides the fixture's service() for the rest of the test; the calls above went
    // through debug.
    const std::string service = "/brivanta.client.plugins.analysis.";
    for (const Expected& expected : {Expected{"AnalysisChunkService/ChunkSplit", 20},
             Expected{"AnalysisLanguageService/DetectLanguage", 10}, Expected{"AnalysisTokenizeService/Tokenize", 15},
             Expected{"AnalysisDependencyService/ParseDependencies", 20},
             Expected{"AnalysisDependencyService/ExtractRelations", 25}}) {
        const auto calls = callsOf(service + expected.method);
        ASSERT_EQ(calls.size(), 1u) << expected.method;
        EXPECT_EQ(headerOf(calls[0], kWorkerTypeHeader), "20");
        EXPECT_EQ(headerOf(calls[0], kRoutingScopeHeader), routingScopeHeaderBytes(*routing));
        ASSERT_TRUE(calls[0].deadline.has_value());
        const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(*calls[0].deadline - before);
        // The margins absorb the time between the calls. For ChunkSplit with 20 seconds, the span
        // must lie above 18 and at most at 21 seconds.
        EXPECT_GT(span, std::chrono::seconds(expected.seconds) - std::chrono::seconds(2)) << expected.method;
        EXPECT_LE(span, std::chrono::seconds(expected.seconds) + std::chrono::seconds(1)) << expected.method;
    }
    EXPECT_EQ(agent.worker.chunk.ChunkSplitRequests.last()->space_id(), "space-a");
}

TEST_F(AnalysisDebugServiceTest, TheCallSendsTheScopeReadAtItsStartNotTheClientsOwn)
{
    // A client built under space-a, still current for the holder that built it, serves a call
    // whose scope, read at its start, is space-b.
    const std::shared_ptr<const AnalysisChunkServiceClient> built = container->read(analysisChunkClientProvider);
    ASSERT_TRUE(built);
    // Captured by reference in the override below, so it is declared before the container that
    // reads it.
    std::optional<CapabilityRoutingScope> later = analysisScopeOf("space-b");
    ProviderContainer other(std::vector<Override>{
        capabilityRoutingScopeProvider.overrideWith([&later](Ref&) { return later; }),
        analysisChunkClientProvider.overrideWithValue(built)});
    agent.worker.chunk.ChunkSplitReplies.push(UnaryReply<pa::ChunkSplitResponse>::success({}));
    testing::waitForTask(other.read(analysisDebugServiceProvider)->chunkSplit(chunkInput()));
    const auto calls = callsOf("/brivanta.client.plugins.analysis.AnalysisChunkService/ChunkSplit");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(headerOf(calls[0], kRoutingScopeHeader), routingScopeHeaderBytes(*later));
    // The header lookup would also succeed if the call's scope were added beside the client's own,
    // so the entries are counted as well.
    EXPECT_EQ(calls[0].metadata.count(kRoutingScopeHeader), 1u) << "one scope, not two";
    EXPECT_EQ(agent.worker.chunk.ChunkSplitRequests.last()->space_id(), "space-b");
}

TEST_F(AnalysisDebugServiceTest, NoScopeComesBeforeNoChannelAndNothingIsSent)
{
    // The client is null throughout. The scope override reads routing each time it runs, so the
    // test can supply the scope later.
    ProviderContainer stopped(std::vector<Override>{
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
        analysisChunkClientProvider.overrideWithValue(nullptr)});
    // Scope and client are now both missing, and the error must be the one about the scope.
    routing.reset();
    try {
        testing::waitForTask(stopped.read(analysisDebugServiceProvider)->chunkSplit(chunkInput()));
        FAIL() << "no scope must fail";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::FAILED_PRECONDITION);
        EXPECT_EQ(error.status.error_message(), "请求范围尚未就绪");
    }
    routing = analysisScopeOf("space-a");
    // Changing routing does not by itself make this container read it again; invalidating the
    // provider does. With a scope present, the missing client is what fails, as a StateError and
    // not a GrpcError.
    stopped.invalidate(capabilityRoutingScopeProvider);
    try {
        testing::waitForTask(stopped.read(analysisDebugServiceProvider)->chunkSplit(chunkInput()));
        FAIL() << "no channel must fail";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Analysis channel is not available"));
    }
    EXPECT_TRUE(callsOf("/brivanta.client.plugins.analysis.AnalysisChunkService/ChunkSplit").empty());
}

TEST_F(AnalysisDebugServiceTest, AnAnswerUnderAnotherScopeIsDropped)
{
    // Holds the worker's reply back until open() is called, which leaves time to change the scope
    // during the call.
    auto gate = std::make_shared<ReplyGate>();
    pa::ChunkSplitResponse reply;
    reply.set_detected_language("zh");
    agent.worker.chunk.ChunkSplitReplies.push(UnaryReply<pa::ChunkSplitResponse>::success(reply, gate));
    Outcome<pa::ChunkSplitResponse> changed;
    auto running = capture(service()->chunkSplit(chunkInput()), changed);
    // The call has to reach the worker before the scope changes; otherwise it could start under
    // space-b and there would be no change to detect.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    changeScope(analysisScopeOf("space-b"));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return changed.done; }));
    // The worker answered successfully, yet the caller gets CANCELLED and no value, because the
    // scope at the end differs from the one at the start.
    EXPECT_EQ(statusOf(changed.error).error_code(), grpc::StatusCode::CANCELLED);
    EXPECT_EQ(statusOf(changed.error).error_message(), "请求范围已改变");

}

TEST_F(AnalysisDebugServiceTest, ATransportFailureReachesTheCallerUnchanged)
{
    agent.worker.tokenize.TokenizeReplies.push(
        UnaryReply<pa::TokenizeResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "worker gone")));
    try {
        testing::waitForTask(service()->tokenize({}));
        FAIL() << "the failure must reach the caller";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::UNAVAILABLE);
    }
}

TEST_F(AnalysisDebugServiceTest, ClientsFollowTheScopeAndTheLanguageListLoadsInOrder)
{
    const auto first = container->read(analysisConfigClientProvider);
    ASSERT_TRUE(first);
    // While the scope stays the same, a second read returns the same client; the scope change
    // below forces a new one.
    EXPECT_EQ(container->read(analysisConfigClientProvider), first);
    changeScope(analysisScopeOf("space-b"));
    const auto rebuilt = container->read(analysisConfigClientProvider);
    EXPECT_NE(rebuilt, first);
    agent.worker.config.GetRuntimeConfigReplies.push(UnaryReply<pa::GetRuntimeConfigResponse>::success({}));
    // The client is called directly, without the debug service, so the scope header checked here
    // comes from the client itself.
    testing::waitForTask(rebuilt->getRuntimeConfig({}, {}));
    const auto calls = callsOf("/brivanta.client.plugins.analysis.AnalysisConfigService/GetRuntimeConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(headerOf(calls[0], kRoutingScopeHeader), routingScopeHeaderBytes(analysisScopeOf("space-b")));

    brivanta::facade::analysis::GetSupportedLanguagesResponse languages;
    auto* zh = languages.add_languages();
    zh->set_code("zh");
    zh->set_name("中文");
    zh->set_is_loaded(true);
    // The second language has only a code, and it must keep its place after zh.
    languages.add_languages()->set_code("en");
    agent.worker.dictionary.GetSupportedLanguagesReplies.push(
        UnaryReply<brivanta::facade::analysis::GetSupportedLanguagesResponse>::success(languages));
    auto& list = container->read(supportedLanguagesProvider);
    // Waits for loading to end in either way; the next check then tells a loaded list from a
    // failed one.
    ASSERT_TRUE(pumpUntil([&] { return !list.state().isLoading(); }));
    ASSERT_TRUE(list.state().hasValue());
    ASSERT_EQ(list.state().value().size(), 2);
    EXPECT_EQ(list.state().value()[0], (SupportedLanguage{QStringLiteral("zh"), QStringLiteral("中文"), {}, true}));
    EXPECT_EQ(list.state().value()[1].code, QStringLiteral("en"));
    // The language list comes from the facade service, and its call carries no worker type header,
    // unlike the debug calls.
    EXPECT_TRUE(callsOf("/brivanta.facade.analysis.AnalysisDictionaryFacadeService/GetSupportedLanguages")[0]
                    .metadata.count(kWorkerTypeHeader) == 0);
}

} // namespace
} // namespace tolvane::test
