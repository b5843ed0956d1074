#pragma once

// The node agent's GpuEnvironmentService: one unary call, 15 s.
//
//   auto response = co_await GpuGrpcService::instance().getGpuEnvironment();

#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/gpu.pb.h"

namespace tolvane {

class GpuGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{15};

    // The process-wide service over the connector's channel.
    static GpuGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    // Throws the public failure of a failed call (logged), or ChannelNotInitializedError.
    QCoro::Task<brivanta::facade::environment::GpuEnvironmentResponse> getGpuEnvironment() const;

protected:
    QString serviceName() const override { return QStringLiteral("GpuGrpcService"); }
};

} // namespace tolvane
