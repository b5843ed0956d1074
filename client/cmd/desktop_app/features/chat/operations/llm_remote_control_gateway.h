/*
 * Declares the asynchronous device and pairing calls, which share one service object, and a
 * synchronous createDraft that needs no channel.
 */
#pragma once

// The engine's remote-control gateway over the remote-control service; one per process.

#include "features/chat/operations/remote_control_gateway.h"

#include "features/llm/data/remote/remote_control_grpc_service.h"
#include "features/llm/data/remote/remote_device_requests.h"

namespace tolvane {

class LlmRemoteControlGateway : public RemoteControlGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};

    explicit LlmRemoteControlGateway(const ChannelProvider& channels);

    QCoro::Task<std::vector<llm::RemoteDevice>> listDevices() override;
    QCoro::Task<llm::RemoteDevice> revokeDevice(std::string deviceId) override;
    RemotePairingDraft createDraft(std::string projectId, std::string runId, std::string threadId) override;
    QCoro::Task<llm::RemotePairingChallenge> createPairing(RemotePairingDraft draft) override;

private:
    // Held by reference, so the provider must outlive this gateway, and the gateway must outlive
    // any task still running on it.
    const ChannelProvider& channels_;
    RemoteControlGrpcService remote_;
    RemoteDeviceRequests devices_;
};

} // namespace tolvane
