#pragma once

// The device list and device revocations of remote control. The list always includes revoked
// devices. A revocation carries one request id per device, the same for every revocation of that
// device, so a repeat is recognised; ids of at most 1024 devices are kept, the device met first
// making room for a new one.

#include "features/llm/data/common/request_id_memo.h"

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QString>

#include <cstddef>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RemoteDeviceRequests {
public:
    static constexpr std::size_t kMaxRememberedDevices = 1024;

    static llm::ListRemoteDevicesRequest list();
    // Throws LlmRequestError for a blank device id.
    llm::RevokeRemoteDeviceRequest revoke(const std::string& deviceId);
    std::size_t rememberedDevices() const { return revocationIds_.size(); }

    // Every device that is not revoked yet may be revoked.
    static bool canRevoke(const llm::RemoteDevice& device);
    // The trimmed display label, or the device id when the label is blank or absent.
    static QString label(const llm::RemoteDevice& device);

private:
    RequestIdMemo<std::string> revocationIds_{kMaxRememberedDevices};
};

} // namespace tolvane
