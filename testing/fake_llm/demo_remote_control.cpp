/*
 * Keeps a small list of devices in memory and answers the list, pair and revoke calls of a fake
 * gRPC service from it. The constructor fills the list and then installs one handler per call on
 * `service`, which addTo() hands to the server. The handlers share `devices_` and the pairing
 * counter, and each holds `mutex_` for its whole body, because gRPC may run calls on several
 * threads at once.
 */
#include "testing/fake_llm/demo_remote_control.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <chrono>

namespace tolvane::test {
namespace {

std::int64_t secondsFromNow(std::chrono::seconds offset)
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        (std::chrono::system_clock::now() + offset).time_since_epoch()).count();
}

// `lastSeenAgo` is a positive age that is negated here: one minute gives a time 60 seconds before
// now. The device comes out trusted, so a revoked one needs markRevoked() afterwards.
llm::RemoteDevice demoDevice(const std::string& id, const std::string& label, llm::RemoteDevicePlatform platform,
    llm::RemoteSessionState session, std::chrono::seconds lastSeenAgo)
{
    llm::RemoteDevice device;
    device.set_device_id(id);
    device.mutable_device_descriptor()->set_display_label(label);
    device.mutable_device_descriptor()->set_platform(platform);
    device.set_state(llm::REMOTE_DEVICE_STATE_TRUSTED);
    device.set_latest_session_state(session);
    device.mutable_paired_at()->set_seconds(secondsFromNow(-std::chrono::hours(24 * 30)));
    device.mutable_last_seen_at()->set_seconds(secondsFromNow(-lastSeenAgo));
    return device;
}

// Both states and the time change together; the listing filters on the device state alone.
void markRevoked(llm::RemoteDevice& device)
{
    device.set_state(llm::REMOTE_DEVICE_STATE_REVOKED);
    device.set_latest_session_state(llm::REMOTE_SESSION_STATE_REVOKED);
    device.mutable_revoked_at()->set_seconds(secondsFromNow(std::chrono::seconds(0)));
}

} // namespace

DemoRemoteControl::DemoRemoteControl()
{
    devices_.push_back(demoDevice("device-phone", "演示手机", llm::REMOTE_DEVICE_PLATFORM_ANDROID,
        llm::REMOTE_SESSION_STATE_ONLINE, std::chrono::minutes(1)));
    devices_.push_back(demoDevice("device-tablet", "演示平板", llm::REMOTE_DEVICE_PLATFORM_IOS,
        llm::REMOTE_SESSION_STATE_DISCONNECTED, std::chrono::hours(24)));
    llm::RemoteDevice browser = demoDevice("device-browser", "旧浏览器", llm::REMOTE_DEVICE_PLATFORM_WEB,
        llm::REMOTE_SESSION_STATE_EXPIRED, std::chrono::hours(24 * 7));
    markRevoked(browser);
    devices_.push_back(browser);

    // The handlers capture `this`, so the object has to outlive the server's calls.
    service.listRemoteDevices.answerWith([this](const llm::ListRemoteDevicesRequest& request, auto* reply) {
        std::lock_guard lock(mutex_);
        reply->set_success(true);
        for (const llm::RemoteDevice& device : devices_) {
            // Without `include_revoked` a fresh demo lists the phone and the tablet; with it, the
            // browser too.
            if (request.include_revoked() || device.state() != llm::REMOTE_DEVICE_STATE_REVOKED)
                *reply->add_devices() = device;
        }
        return grpc::Status::OK;
    });
    service.createRemotePairing.answerWith([this](const llm::CreateRemotePairingRequest& request, auto* reply) {
        std::lock_guard lock(mutex_);
        llm::RemotePairingChallenge& pairing = *reply->mutable_pairing();
        // Raised under the lock before use, so the first id is pairing-1 and ids do not repeat.
        // The challenge is written to the reply and not stored, and no device joins the list.
        pairing.set_pairing_id("pairing-" + std::to_string(++pairings_));
        pairing.set_pairing_code(request.pairing_code());
        pairing.mutable_scope()->set_project_id(request.project_id());
        pairing.mutable_scope()->set_thread_id(request.thread_id());
        pairing.mutable_scope()->set_run_id(request.run_id());
        pairing.mutable_created_at()->set_seconds(secondsFromNow(std::chrono::seconds(0)));
        pairing.mutable_expires_at()->set_seconds(secondsFromNow(std::chrono::minutes(10)));
        reply->set_success(true);
        return grpc::Status::OK;
    });
    service.revokeRemoteDevice.answerWith([this](const llm::RevokeRemoteDeviceRequest& request, auto* reply) {
        std::lock_guard lock(mutex_);
        for (llm::RemoteDevice& device : devices_) {
            if (device.device_id() != request.device_id())
                continue;
            // Changes the stored entry through the reference, so later listings show it. Revoking
            // a device again succeeds too and renews its time.
            markRevoked(device);
            reply->set_success(true);
            *reply->mutable_device() = device;
            return grpc::Status::OK;
        }
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "device not found");
    });
}

void DemoRemoteControl::addTo(FakeNodeAgentServer& server)
{
    server.addService(&service);
}

} // namespace tolvane::test
