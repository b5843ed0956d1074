#pragma once

// The node agent's CpuEnvironmentService: one unary call, 10 s.
//
//   auto response = co_await CpuGrpcService::instance().getCpuEnvironment();

#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/cpu.pb.h"

namespace tolvane {

class CpuGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    // The process-wide service over the connector's channel.
    static CpuGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    // Throws the public failure of a failed call (logged), or ChannelNotInitializedError.
    QCoro::Task<brivanta::facade::environment::CpuEnvironmentResponse> getCpuEnvironment() const;

protected:
    QString serviceName() const override { return QStringLiteral("CpuGrpcService"); }
};

} // namespace tolvane
