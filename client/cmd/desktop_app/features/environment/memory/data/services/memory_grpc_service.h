#pragma once

// The node agent's MemoryEnvironmentService: one unary call, 10 s.
//
//   auto response = co_await MemoryGrpcService::instance().getMemoryEnvironment();

#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/memory.pb.h"

namespace tolvane {

class MemoryGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    // The process-wide service over the connector's channel.
    static MemoryGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    // Throws the public failure of a failed call (logged), or ChannelNotInitializedError.
    QCoro::Task<brivanta::facade::environment::MemoryEnvironmentResponse> getMemoryEnvironment() const;

protected:
    QString serviceName() const override { return QStringLiteral("MemoryGrpcService"); }
};

} // namespace tolvane
