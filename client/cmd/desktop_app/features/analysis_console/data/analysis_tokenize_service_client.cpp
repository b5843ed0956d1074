/*
 * Sends a tokenise request as a single-reply call through the scoped calls and returns the task
 * unawaited, leaving the reply and its errors to the caller.
 */
#include "features/analysis_console/data/analysis_tokenize_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
// Ends in a slash because the bare method name is appended.
const std::string kService = "/brivanta.client.plugins.analysis.AnalysisTokenizeService/";
} // namespace

QCoro::Task<UnaryResult<pa::TokenizeResponse>> AnalysisTokenizeServiceClient::tokenize(pa::TokenizeRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::TokenizeRequest, pa::TokenizeResponse>(kService + "Tokenize", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
