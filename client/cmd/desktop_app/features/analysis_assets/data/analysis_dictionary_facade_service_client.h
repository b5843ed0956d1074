#pragma once

// The node agent's analysis dictionary facade. Not a plug-in client: it carries no plug-in
// headers and asks the connector for its channel at every call, so a reconnect is followed.
//
//   auto reply = co_await client.getSupportedLanguages({}, std::chrono::seconds(10));

#include "core/services/base_grpc_service.h"

#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

namespace tolvane {

class AnalysisDictionaryFacadeServiceClient : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    // A failed call throws the public failure of the call; the reply's error record is the
    // caller's to read.
    virtual QCoro::Task<brivanta::facade::analysis::GetSupportedLanguagesResponse> getSupportedLanguages(
        brivanta::facade::analysis::GetSupportedLanguagesRequest request,
        std::optional<std::chrono::milliseconds> timeout) const;

protected:
    QString serviceName() const override { return QStringLiteral("AnalysisDictionaryFacadeServiceClient"); }
};

} // namespace tolvane
