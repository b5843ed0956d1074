#pragma once

#include "core/services/base_grpc_service.h"

#include "brivanta/client/health/health.pb.h"

namespace tolvane {

// The fuller health call used by the diagnostics page: Check on the current channel with the
// app's interceptors and the default 30-second deadline. A failed call throws GrpcPublicFailure.
class HealthGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<brivanta::client::health::HealthCheckResponse> check(bool includeDetails,
        QObject* owner = nullptr) const;

protected:
    QString serviceName() const override { return QStringLiteral("HealthGrpcService"); }
};

} // namespace tolvane
