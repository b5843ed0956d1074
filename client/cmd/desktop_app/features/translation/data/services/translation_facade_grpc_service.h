#pragma once

// Language detection, the one translation call that is not a gated operation: sent without a
// deadline, with the scope's four values as they stand, and answered unchanged (its error
// record is the caller's to judge). A transport failure throws the public failure.
//
//   auto response = co_await TranslationFacadeGrpcService::instance().detectLanguage(text, scope);

#include "core/services/base_grpc_service.h"
#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/translation/translation_facade.pb.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class TranslationFacadeGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;
    static TranslationFacadeGrpcService& instance();

    virtual QCoro::Task<brivanta::facade::translation::DetectLanguageResponse> detectLanguage(
        QString text, CapabilityRoutingScope scope);

protected:
    QString serviceName() const override { return QStringLiteral("TranslationFacadeGrpcService"); }
};

} // namespace tolvane
