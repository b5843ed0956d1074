/*
 * Turns remote-device and pairing calls into requests on one remote-control service, asking for
 * the channel before a request is sent and passing kCallTimeout with it. Pairing takes two steps:
 * createDraft makes the ids locally, then createPairing sends that draft.
 */
#include "features/chat/operations/llm_remote_control_gateway.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/remote/remote_pairing_request.h"
#include "features/llm/data/runs/run_start_requests.h"


namespace tolvane {


LlmRemoteControlGateway::LlmRemoteControlGateway(const ChannelProvider& channels)
    : channels_(channels), remote_(channels)
{
}

QCoro::Task<std::vector<llm::RemoteDevice>> LlmRemoteControlGateway::listDevices()
{
    requireChannel(channels_);
    auto call = remote_.listRemoteDevices(RemoteDeviceRequests::list(), kCallTimeout);
    // The reply needs a name: both iterators below must point into one live object while the
    // devices are copied out.
    const auto reply = co_await call;
    co_return std::vector<llm::RemoteDevice>(reply.devices().begin(), reply.devices().end());
}

QCoro::Task<llm::RemoteDevice> LlmRemoteControlGateway::revokeDevice(std::string deviceId)
{
    requireChannel(channels_);
    auto call = remote_.revokeRemoteDevice(devices_.revoke(deviceId), kCallTimeout);
    co_return (co_await call).device();
}

RemotePairingDraft LlmRemoteControlGateway::createDraft(std::string projectId, std::string runId, std::string threadId)
{
    // The braces take the thread before the run, the reverse of the parameter list; both are
    // strings, so a swap would still compile.
    return {RunStartRequests::newRequestId(), std::move(projectId), std::move(threadId), std::move(runId),
        RemotePairingRequests::newPairingCode()};
}

QCoro::Task<llm::RemotePairingChallenge> LlmRemoteControlGateway::createPairing(RemotePairingDraft draft)
{
    requireChannel(channels_);
    llm::CreateRemotePairingRequest request;
    // The id comes from the draft, so sending the same draft again carries the same request id and
    // pairing code.
    request.set_request_id(std::move(draft.requestId));
    request.set_project_id(std::move(draft.projectId));
    request.set_thread_id(std::move(draft.threadId));
    request.set_run_id(std::move(draft.runId));
    request.set_pairing_code(std::move(draft.pairingCode));
    auto call = remote_.createRemotePairing(std::move(request), kCallTimeout);
    co_return (co_await call).pairing();
}

} // namespace tolvane
