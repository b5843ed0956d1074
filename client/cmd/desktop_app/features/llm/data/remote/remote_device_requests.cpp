/*
 * Builds the requests that list and revoke paired devices, and answers what the device list needs
 * to know about one device. Revoking goes through a memo of request ids, so callers must keep one
 * object across retries.
 */
#include "features/llm/data/remote/remote_device_requests.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

llm::ListRemoteDevicesRequest RemoteDeviceRequests::list()
{
    llm::ListRemoteDevicesRequest request;
    request.set_include_revoked(true);
    return request;
}

llm::RevokeRemoteDeviceRequest RemoteDeviceRequests::revoke(const std::string& deviceId)
{
    // Checked before the memo is asked, so a blank id takes up none of its slots.
    requireNotBlank(deviceId, "device id is empty");
    llm::RevokeRemoteDeviceRequest request;
    request.set_request_id(revocationIds_.idFor(deviceId));
    request.set_device_id(deviceId);
    return request;
}

bool RemoteDeviceRequests::canRevoke(const llm::RemoteDevice& device)
{
    return device.state() != llm::REMOTE_DEVICE_STATE_REVOKED;
}

QString RemoteDeviceRequests::label(const llm::RemoteDevice& device)
{
    const QString label = QString::fromStdString(device.device_descriptor().display_label()).trimmed();
    return label.isEmpty() ? QString::fromStdString(device.device_id()) : label;
}

} // namespace tolvane
