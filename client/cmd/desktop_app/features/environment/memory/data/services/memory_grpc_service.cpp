/*
 * Asks the node agent for the memory state with a single call, passing its path, an empty request,
 * the time limit and the failure prefix to the fetch() of the base class.
 */
#include "features/environment/memory/data/services/memory_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

// A gRPC path has the form /package.Service/Method and must match the agent's definition letter
// for letter.
constexpr const char* kPath = "/brivanta.facade.environment.MemoryEnvironmentService/GetMemoryEnvironment";

const TaggedLogger& logger()
{
    // Created on first use, so it does not depend on the initialisation order of other files.
    static const TaggedLogger log(QStringLiteral("MemEnvGrpc"));
    return log;
}

} // namespace

MemoryGrpcService& MemoryGrpcService::instance()
{
    static MemoryGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::MemoryEnvironmentResponse> MemoryGrpcService::getMemoryEnvironment() const
{
    return fetch<env::GetMemoryEnvironmentRequest, env::MemoryEnvironmentResponse>(kPath,
        env::GetMemoryEnvironmentRequest(), kTimeout, logger(), QStringLiteral("获取内存信息失败: "));
}

} // namespace tolvane
