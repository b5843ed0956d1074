#pragma once

// The one gateway of the analysis debug cards. Every call reads the routing scope first (none:
// FAILED_PRECONDITION "请求范围尚未就绪", nothing sent) and sends that scope in its body and its
// routing header, then reads the client (none: StateError
// "Analysis channel is not available"), sends with the operation's deadline, and accepts the
// answer only while this service is still the provider's and the scope read again equals the
// first (else CANCELLED "请求范围已改变"). Call failures are thrown as GrpcError; a reply's
// own error record is left to the card.
//
//   auto reply = co_await container.read(analysisDebugServiceProvider)->chunkSplit(input);

#include "features/analysis_console/data/debug_request_builders.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace tolvane {

class AnalysisDebugService {
public:
    static constexpr std::chrono::seconds kChunkSplitDeadline{20};
    static constexpr std::chrono::seconds kDetectLanguageDeadline{10};
    static constexpr std::chrono::seconds kTokenizeDeadline{15};
    static constexpr std::chrono::seconds kParseDependenciesDeadline{20};
    static constexpr std::chrono::seconds kExtractRelationsDeadline{25};

    AnalysisDebugService(Ref ref, std::shared_ptr<const bool> mounted) : ref_(ref), mounted_(std::move(mounted)) {}

    QCoro::Task<brivanta::client::plugins::analysis::ChunkSplitResponse> chunkSplit(ChunkSplitDebugInput input) const;
    QCoro::Task<brivanta::client::plugins::analysis::DetectLanguageResponse> detectLanguage(
        DetectLanguageDebugInput input) const;
    QCoro::Task<brivanta::client::plugins::analysis::TokenizeResponse> tokenize(TokenizeDebugInput input) const;
    // The dependency requests are built by the caller from the scope read at the start.
    using ParseRequestBuilder =
        std::function<brivanta::client::plugins::analysis::ParseDependenciesRequest(const CapabilityRoutingScope&)>;
    using RelationsRequestBuilder =
        std::function<brivanta::client::plugins::analysis::ExtractRelationsRequest(const CapabilityRoutingScope&)>;
    QCoro::Task<brivanta::client::plugins::analysis::ParseDependenciesResponse> parseDependencies(
        ParseRequestBuilder build) const;
    QCoro::Task<brivanta::client::plugins::analysis::ExtractRelationsResponse> extractRelations(
        RelationsRequestBuilder build) const;

private:
    mutable Ref ref_;
    std::shared_ptr<const bool> mounted_;
};

extern const Provider<std::shared_ptr<const AnalysisDebugService>> analysisDebugServiceProvider;

} // namespace tolvane
