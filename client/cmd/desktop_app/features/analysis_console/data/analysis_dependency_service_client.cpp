/*
 * Asks for dependency parses and for relations as two separate calls, neither needing the other's
 * result. Both move the request and options into calls_ and return its task directly.
 */
#include "features/analysis_console/data/analysis_dependency_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
// Both methods build their path from this, so the name must match the service in the proto
// package, letter for letter.
const std::string kAnalysisDependencyService = "/brivanta.client.plugins.analysis.AnalysisDependencyService/";
} // namespace

QCoro::Task<UnaryResult<pa::ParseDependenciesResponse>> AnalysisDependencyServiceClient::parseDependencies(pa::ParseDependenciesRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ParseDependenciesRequest, pa::ParseDependenciesResponse>(kAnalysisDependencyService + "ParseDependencies", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::ExtractRelationsResponse>> AnalysisDependencyServiceClient::extractRelations(pa::ExtractRelationsRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ExtractRelationsRequest, pa::ExtractRelationsResponse>(kAnalysisDependencyService + "ExtractRelations", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
