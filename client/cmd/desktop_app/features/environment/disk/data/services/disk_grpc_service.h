#pragma once

// The node agent's DiskEnvironmentService: one unary call, 10 s.
//
//   auto response = co_await DiskGrpcService::instance().getDiskEnvironment();

#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/disk.pb.h"

namespace tolvane {

class DiskGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    // The process-wide service over the connector's channel.
    static DiskGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    // Throws the public failure of a failed call (logged), or ChannelNotInitializedError.
    QCoro::Task<brivanta::facade::environment::DiskEnvironmentResponse> getDiskEnvironment() const;

protected:
    QString serviceName() const override { return QStringLiteral("DiskGrpcService"); }
};

} // namespace tolvane
