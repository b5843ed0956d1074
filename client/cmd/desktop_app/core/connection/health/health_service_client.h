#pragma once

// The client of the node agent's HealthService. The connector and the readiness probe call it
// without interceptors and with their own options.

#include "core/grpc/unary_call.h"

#include "brivanta/client/health/health.pb.h"

#include <grpcpp/impl/codegen/proto_utils.h>

#include <memory>

namespace tolvane {

class HealthServiceClient {
public:
    static constexpr const char* kPingMethod = "/brivanta.client.health.HealthService/Ping";
    static constexpr const char* kCheckMethod = "/brivanta.client.health.HealthService/Check";

    explicit HealthServiceClient(std::shared_ptr<GrpcChannel> channel) : channel_(std::move(channel)) {}

    QCoro::Task<UnaryResult<brivanta::client::health::PongResponse>> ping(
        brivanta::client::health::PingRequest request, CallOptions options, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::health::HealthCheckResponse>> check(
        brivanta::client::health::HealthCheckRequest request, CallOptions options,
        QObject* owner = nullptr) const;

private:
    std::shared_ptr<GrpcChannel> channel_;
};

} // namespace tolvane
