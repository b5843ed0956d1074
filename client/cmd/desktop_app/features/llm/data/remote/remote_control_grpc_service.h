#pragma once

// The node agent's service for pairing and revoking remote-control devices.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RemoteControlGrpcService : public LlmGrpcService {
public:
    static RemoteControlGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::RemotePairingResponse> createRemotePairing(
        llm::CreateRemotePairingRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListRemoteDevicesResponse> listRemoteDevices(
        llm::ListRemoteDevicesRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RemoteDeviceResponse> revokeRemoteDevice(
        llm::RevokeRemoteDeviceRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("RemoteControlGrpcService"); }
};

} // namespace tolvane
