#pragma once

// Paired remote-control devices, pairing a new one with a code the app makes up, and revoking
// one (a repeated revocation of one device repeats its request id).
//
//   RemotePairingDraft draft = gateway.createDraft(projectId, runId, threadId);   // shows draft.pairingCode
//   llm::RemotePairingChallenge challenge = co_await gateway.createPairing(draft);

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RemotePairingDraft {
    std::string requestId;
    std::string projectId;
    std::string threadId;
    std::string runId;
    std::string pairingCode;   // 10 characters of the RFC 4648 base32 alphabet
};

class RemoteControlGateway {
public:
    virtual ~RemoteControlGateway() = default;

    // Revoked devices included, in the node agent's order.
    virtual QCoro::Task<std::vector<llm::RemoteDevice>> listDevices() = 0;
    virtual QCoro::Task<llm::RemoteDevice> revokeDevice(std::string deviceId) = 0;
    // Makes no call.
    virtual RemotePairingDraft createDraft(std::string projectId, std::string runId, std::string threadId) = 0;
    virtual QCoro::Task<llm::RemotePairingChallenge> createPairing(RemotePairingDraft draft) = 0;
};

} // namespace tolvane
