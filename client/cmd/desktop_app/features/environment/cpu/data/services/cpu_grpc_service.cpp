/*
 * Fetches the CPU details from the node agent by handing an empty request, the method path and the
 * time limit to the base class's fetch, through one shared service built on first use.
 */
#include "features/environment/cpu/data/services/cpu_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

constexpr const char* kPath = "/brivanta.facade.environment.CpuEnvironmentService/GetCpuEnvironment";

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("CpuEnvGrpc"));
    return log;
}

} // namespace

CpuGrpcService& CpuGrpcService::instance()
{
    static CpuGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::CpuEnvironmentResponse> CpuGrpcService::getCpuEnvironment() const
{
    // Not a coroutine itself: it returns fetch's task for the caller to await.
    return fetch<env::GetCpuEnvironmentRequest, env::CpuEnvironmentResponse>(kPath,
        env::GetCpuEnvironmentRequest(), kTimeout, logger(), QStringLiteral("获取 CPU 信息失败: "));
}

} // namespace tolvane
