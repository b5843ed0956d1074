#pragma once

// The node agent's service for pairing and revoking remote-control devices.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_REMOTE_CONTROL_CALLS(CALL)                                                                                                     \
    CALL(createRemotePairing, CreateRemotePairing, CreateRemotePairingRequest, RemotePairingResponse, kDefaultTimeout, Requiring, has_pairing) \
    CALL(listRemoteDevices, ListRemoteDevices, ListRemoteDevicesRequest, ListRemoteDevicesResponse, kDefaultTimeout, Checked)                  \
    CALL(revokeRemoteDevice, RevokeRemoteDevice, RevokeRemoteDeviceRequest, RemoteDeviceResponse, kDefaultTimeout, Requiring, has_device)

class RemoteControlGrpcService : public AgentFacadeService {
public:
    static RemoteControlGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_REMOTE_CONTROL_CALLS(TOLVANE_LLM_DECLARE_CALL)

protected:
    QString serviceName() const override { return QStringLiteral("RemoteControlGrpcService"); }
};

} // namespace tolvane
