#include "features/analysis_assets/data/analysis_dictionary_facade_service_client.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

QCoro::Task<fa::GetSupportedLanguagesResponse> AnalysisDictionaryFacadeServiceClient::getSupportedLanguages(
    fa::GetSupportedLanguagesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::GetSupportedLanguagesRequest, fa::GetSupportedLanguagesResponse>(
        "/brivanta.facade.analysis.AnalysisDictionaryFacadeService/GetSupportedLanguages", std::move(request),
        createCallOptions(timeout));
}

} // namespace tolvane
