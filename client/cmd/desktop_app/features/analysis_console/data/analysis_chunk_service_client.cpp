/*
 * Sends a chunking request by joining the service path and the method name and handing request,
 * options and owner to the scoped calls, whose task goes back to the caller unawaited.
 */
#include "features/analysis_console/data/analysis_chunk_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
const std::string kService = "/brivanta.client.plugins.analysis.AnalysisChunkService/";
} // namespace

QCoro::Task<UnaryResult<pa::ChunkSplitResponse>> AnalysisChunkServiceClient::chunkSplit(pa::ChunkSplitRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ChunkSplitRequest, pa::ChunkSplitResponse>(kService + "ChunkSplit", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
