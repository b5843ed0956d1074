/*
 * Asks the node agent for its disk report with one unary call; instance() holds the shared service
 * over the connector, and the inherited fetch() adds the deadline and the failure log.
 */
#include "features/environment/disk/data/services/disk_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

constexpr const char* kPath = "/brivanta.facade.environment.DiskEnvironmentService/GetDiskEnvironment";

const TaggedLogger& logger()
{
    // A function-local static is built on first use and then stays, so the fetch coroutine can
    // hold its reference while suspended.
    static const TaggedLogger log(QStringLiteral("DiskEnvGrpc"));
    return log;
}

} // namespace

DiskGrpcService& DiskGrpcService::instance()
{
    static DiskGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::DiskEnvironmentResponse> DiskGrpcService::getDiskEnvironment() const
{
    return fetch<env::GetDiskEnvironmentRequest, env::DiskEnvironmentResponse>(kPath,
        env::GetDiskEnvironmentRequest(), kTimeout, logger(), QStringLiteral("获取磁盘信息失败: "));
}

} // namespace tolvane
