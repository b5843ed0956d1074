#pragma once

// How a paired device is named and described on the remote-control page.

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QString>

namespace tolvane::RemoteDeviceView {

// The trimmed display label, or the device id when there is none.
QString label(const brivanta::facade::llm::RemoteDevice& device);
// "android" … "web", or "unknown" (also without a descriptor).
QString platformKey(const brivanta::facade::llm::RemoteDevice& device);
// "online", "disconnected", "expired", "revoked" or "never_connected".
QString presence(const brivanta::facade::llm::RemoteDevice& device);
// The locale's short date, a blank and the hour and minute, in local time.
QString formatTimestamp(const google::protobuf::Timestamp& time);
// The two subtitle lines of a device card.
QString subtitle(const brivanta::facade::llm::RemoteDevice& device);

} // namespace tolvane::RemoteDeviceView
