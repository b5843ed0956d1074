/*
 * Defines the remote-control calls by expanding the header's call table, so a new row there needs
 * no code here. The shared instance is built on first use, over the node agent connector.
 */
#include "features/llm/data/remote/remote_control_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string remoteControlMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.RemoteControlService/") + name;
}

} // namespace

RemoteControlGrpcService& RemoteControlGrpcService::instance()
{
    static RemoteControlGrpcService service(NodeAgentConnector::instance());
    return service;
}

#define TOLVANE_DEFINE_REMOTE_CONTROL_CALL(...) TOLVANE_LLM_DEFINE_CALL(RemoteControlGrpcService, remoteControlMethod, __VA_ARGS__)
TOLVANE_REMOTE_CONTROL_CALLS(TOLVANE_DEFINE_REMOTE_CONTROL_CALL)
#undef TOLVANE_DEFINE_REMOTE_CONTROL_CALL

} // namespace tolvane
