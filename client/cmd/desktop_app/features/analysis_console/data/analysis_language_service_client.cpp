/*
 * Sends a language-detection request as one unary call and returns the task for it. Request and
 * options are taken by value and moved on, so the caller's own copies are not changed.
 */
#include "features/analysis_console/data/analysis_language_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
const std::string kAnalysisLanguageService = "/brivanta.client.plugins.analysis.AnalysisLanguageService/";
} // namespace

QCoro::Task<UnaryResult<pa::DetectLanguageResponse>> AnalysisLanguageServiceClient::detectLanguage(pa::DetectLanguageRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::DetectLanguageRequest, pa::DetectLanguageResponse>(kAnalysisLanguageService + "DetectLanguage", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
