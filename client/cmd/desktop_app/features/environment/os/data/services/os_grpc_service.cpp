/*
 * Makes the node agent call for the operating system data: the request is empty, and the inherited
 * fetch gets the path, time limit, logger and error prefix.
 */
#include "features/environment/os/data/services/os_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

constexpr const char* kPath = "/brivanta.facade.environment.OsEnvironmentService/GetOsEnvironment";

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("OsEnvGrpc"));
    return log;
}

} // namespace

OsGrpcService& OsGrpcService::instance()
{
    // Built on the first call, which also fetches the connector's instance; later calls return the
    // same object.
    static OsGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::OsEnvironmentResponse> OsGrpcService::getOsEnvironment() const
{
    return fetch<env::GetOsEnvironmentRequest, env::OsEnvironmentResponse>(kPath,
        env::GetOsEnvironmentRequest(), kTimeout, logger(), QStringLiteral("获取 OS 信息失败: "));
}

} // namespace tolvane
