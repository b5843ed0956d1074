/*
 * Sends the three remote-control calls through callChecked, which gets the full method path, the
 * request and the caller's timeout. The replies are returned as they come back, with no further
 * test of their fields. One shared instance is built on first use, over the node agent connector.
 */
#include "features/llm/data/remote_control_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // The prefix ends in a slash, so the name must be the bare RPC name, spelled as the server has
    // it.
    return std::string("/brivanta.facade.llm.RemoteControlService/") + name;
}

} // namespace

RemoteControlGrpcService& RemoteControlGrpcService::instance()
{
    static RemoteControlGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is taken by value, so the coroutine owns it while suspended.
QCoro::Task<llm::RemotePairingResponse> RemoteControlGrpcService::createRemotePairing(
    llm::CreateRemotePairingRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::CreateRemotePairingRequest, llm::RemotePairingResponse>(
        method("CreateRemotePairing"), std::move(request), timeout);
}

QCoro::Task<llm::ListRemoteDevicesResponse> RemoteControlGrpcService::listRemoteDevices(
    llm::ListRemoteDevicesRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListRemoteDevicesRequest, llm::ListRemoteDevicesResponse>(
        method("ListRemoteDevices"), std::move(request), timeout);
}

QCoro::Task<llm::RemoteDeviceResponse> RemoteControlGrpcService::revokeRemoteDevice(
    llm::RevokeRemoteDeviceRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::RevokeRemoteDeviceRequest, llm::RemoteDeviceResponse>(
        method("RevokeRemoteDevice"), std::move(request), timeout);
}

} // namespace tolvane
