#include "features/llm/data/remote/remote_control_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.RemoteControlService/") + name;
}

} // namespace

RemoteControlGrpcService& RemoteControlGrpcService::instance()
{
    static RemoteControlGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::RemotePairingResponse> RemoteControlGrpcService::createRemotePairing(
    llm::CreateRemotePairingRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::CreateRemotePairingRequest, llm::RemotePairingResponse>(
        method("CreateRemotePairing"), std::move(request), &llm::RemotePairingResponse::has_pairing, timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListRemoteDevicesResponse> RemoteControlGrpcService::listRemoteDevices(
    llm::ListRemoteDevicesRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ListRemoteDevicesRequest, llm::ListRemoteDevicesResponse>(
        method("ListRemoteDevices"), std::move(request), timeout);
    co_return co_await call;
}

QCoro::Task<llm::RemoteDeviceResponse> RemoteControlGrpcService::revokeRemoteDevice(
    llm::RevokeRemoteDeviceRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::RevokeRemoteDeviceRequest, llm::RemoteDeviceResponse>(
        method("RevokeRemoteDevice"), std::move(request), &llm::RemoteDeviceResponse::has_device, timeout);
    co_return co_await call;
}

} // namespace tolvane
