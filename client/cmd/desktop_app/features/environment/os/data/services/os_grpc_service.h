#pragma once

// The node agent's OsEnvironmentService: one unary call, 10 s.
//
//   auto response = co_await OsGrpcService::instance().getOsEnvironment();

#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/os.pb.h"

namespace tolvane {

class OsGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    // The process-wide service over the connector's channel.
    static OsGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    // Throws the public failure of a failed call (logged), or ChannelNotInitializedError.
    QCoro::Task<brivanta::facade::environment::OsEnvironmentResponse> getOsEnvironment() const;

protected:
    QString serviceName() const override { return QStringLiteral("OsGrpcService"); }
};

} // namespace tolvane
