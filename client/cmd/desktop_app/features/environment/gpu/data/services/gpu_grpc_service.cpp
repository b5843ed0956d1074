/*
 * Asks the node agent for its GPU environment by passing an empty request, the time limit and a
 * log tag to the inherited fetch().
 */
#include "features/environment/gpu/data/services/gpu_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

// A gRPC path has the form /package.Service/Method and must match the names the server registers.
constexpr const char* kPath = "/brivanta.facade.environment.GpuEnvironmentService/GetGpuEnvironment";

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("GpuEnvGrpc"));
    return log;
}

} // namespace

GpuGrpcService& GpuGrpcService::instance()
{
    static GpuGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::GpuEnvironmentResponse> GpuGrpcService::getGpuEnvironment() const
{
    return fetch<env::GetGpuEnvironmentRequest, env::GpuEnvironmentResponse>(kPath,
        env::GetGpuEnvironmentRequest(), kTimeout, logger(), QStringLiteral("获取 GPU 环境信息失败: "));
}

} // namespace tolvane
