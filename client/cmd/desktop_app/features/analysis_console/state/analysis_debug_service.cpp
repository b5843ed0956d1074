/*
 * Runs the debug calls through one coroutine template; the public methods only choose the client,
 * request builder, client method and deadline. Control goes from scope to request to client to
 * call, then through a second look at the scope before the reply is let out. The provider at the
 * end shares a flag with the calls in flight, which is how they learn that their service has been
 * disposed of.
 */
#include "features/analysis_console/state/analysis_debug_service.h"

#include "features/analysis_console/state/analysis_client_providers.h"

#include "core/services/grpc_error.h"
#include "core/services/plugin_call_options.h"
#include "core/utils/app_errors.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

template <class Client, class Request, class Response>
using ClientMethod = QCoro::Task<UnaryResult<Response>> (Client::*)(Request, CallOptions, QObject*) const;

// Free of `this`: the service may be rebuilt while a call runs; the copied Ref is used again only
// while `mounted` says its holder lives.
template <class Client, class Request, class Response>
QCoro::Task<Response> runScoped(Ref ref, std::shared_ptr<const bool> mounted,
    const Provider<std::shared_ptr<const Client>>& clientProvider,
    std::function<Request(const CapabilityRoutingScope&)> build, ClientMethod<Client, Request, Response> method,
    std::chrono::seconds deadline)
{
    const std::optional<CapabilityRoutingScope> scope = ref.read(capabilityRoutingScopeProvider);
    if (!scope)
        throw GrpcError(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "请求范围尚未就绪"));
    Request request = build(*scope);
    // The shared pointer stays in the coroutine frame, so the client outlives the wait even if its
    // provider rebuilds meanwhile.
    const std::shared_ptr<const Client> client = ref.read(clientProvider);
    if (!client)
        throw StateError(QStringLiteral("Analysis channel is not available"));
    CallOptions options;
    options.timeout = deadline;
    // The scope read at the start goes with the call, whatever scope the client was built under.
    options.metadata.emplace_back(kRoutingScopeHeader, routingScopeHeaderBytes(*scope));
    auto result = co_await ((*client).*method)(std::move(request), std::move(options), nullptr);
    // The flag is tested first because short-circuiting keeps ref untouched once its holder is
    // gone. This comes before the status check, so a call that failed with UNAVAILABLE after a
    // scope switch is reported as CANCELLED.
    if (!*mounted || ref.read(capabilityRoutingScopeProvider) != scope)
        throw GrpcError(grpc::Status(grpc::StatusCode::CANCELLED, "请求范围已改变"));
    if (!result.ok())
        throw GrpcError(result.status);
    co_return std::move(result.response);
}

} // namespace

QCoro::Task<pa::ChunkSplitResponse> AnalysisDebugService::chunkSplit(ChunkSplitDebugInput input) const
{
    // Not a coroutine itself: it passes copies of its members and a lambda owning the input, so
    // the running task needs nothing from this object.
    return runScoped<AnalysisChunkServiceClient, pa::ChunkSplitRequest, pa::ChunkSplitResponse>(ref_, mounted_,
        analysisChunkClientProvider,
        [input](const CapabilityRoutingScope& scope) { return buildChunkSplitDebugRequest(input, scope); },
        &AnalysisChunkServiceClient::chunkSplit, kChunkSplitDeadline);
}

QCoro::Task<pa::DetectLanguageResponse> AnalysisDebugService::detectLanguage(DetectLanguageDebugInput input) const
{
    // The builder ignores the scope, so here it travels in the metadata alone.
    return runScoped<AnalysisLanguageServiceClient, pa::DetectLanguageRequest, pa::DetectLanguageResponse>(ref_,
        mounted_, analysisLanguageClientProvider,
        [input](const CapabilityRoutingScope&) { return buildDetectLanguageDebugRequest(input); },
        &AnalysisLanguageServiceClient::detectLanguage, kDetectLanguageDeadline);
}

QCoro::Task<pa::TokenizeResponse> AnalysisDebugService::tokenize(TokenizeDebugInput input) const
{
    return runScoped<AnalysisTokenizeServiceClient, pa::TokenizeRequest, pa::TokenizeResponse>(ref_, mounted_,
        analysisTokenizeClientProvider,
        [input](const CapabilityRoutingScope& scope) { return buildTokenizeDebugRequest(input, scope); },
        &AnalysisTokenizeServiceClient::tokenize, kTokenizeDeadline);
}

QCoro::Task<pa::ParseDependenciesResponse> AnalysisDebugService::parseDependencies(ParseRequestBuilder build) const
{
    // The caller's builder must not be empty: runScoped invokes it unchecked once a scope is
    // found.
    return runScoped<AnalysisDependencyServiceClient, pa::ParseDependenciesRequest, pa::ParseDependenciesResponse>(
        ref_, mounted_, analysisDependencyClientProvider, std::move(build),
        &AnalysisDependencyServiceClient::parseDependencies, kParseDependenciesDeadline);
}

QCoro::Task<pa::ExtractRelationsResponse> AnalysisDebugService::extractRelations(RelationsRequestBuilder build) const
{
    return runScoped<AnalysisDependencyServiceClient, pa::ExtractRelationsRequest, pa::ExtractRelationsResponse>(
        ref_, mounted_, analysisDependencyClientProvider, std::move(build),
        &AnalysisDependencyServiceClient::extractRelations, kExtractRelationsDeadline);
}

const Provider<std::shared_ptr<const AnalysisDebugService>> analysisDebugServiceProvider{
    "analysisDebugServiceProvider", [](Ref& ref) {
        auto mounted = std::make_shared<bool>(true);
        // Each build of the service gets its own flag, so disposing of one service cancels only
        // the replies still due to that one.
        ref.onDispose([mounted] { *mounted = false; });
        return std::make_shared<const AnalysisDebugService>(ref, mounted);
    }};

} // namespace tolvane
