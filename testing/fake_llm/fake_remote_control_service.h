#pragma once

// The node agent's remote-control devices and pairing, scripted per test: each method answers from
// its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/remote_control.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeRemoteControlService final : public llm::RemoteControlService::Service {
public:
    ScriptedCall<llm::CreateRemotePairingRequest, llm::RemotePairingResponse> createRemotePairing;
    ScriptedCall<llm::ListRemoteDevicesRequest, llm::ListRemoteDevicesResponse> listRemoteDevices;
    ScriptedCall<llm::RevokeRemoteDeviceRequest, llm::RemoteDeviceResponse> revokeRemoteDevice;

    grpc::Status CreateRemotePairing(grpc::ServerContext* context, const llm::CreateRemotePairingRequest* request,
        llm::RemotePairingResponse* response) override
    {
        return createRemotePairing.serve(context, request, response);
    }
    grpc::Status ListRemoteDevices(grpc::ServerContext* context, const llm::ListRemoteDevicesRequest* request,
        llm::ListRemoteDevicesResponse* response) override
    {
        return listRemoteDevices.serve(context, request, response);
    }
    grpc::Status RevokeRemoteDevice(grpc::ServerContext* context, const llm::RevokeRemoteDeviceRequest* request,
        llm::RemoteDeviceResponse* response) override
    {
        return revokeRemoteDevice.serve(context, request, response);
    }
};

} // namespace tolvane::test
