#pragma once

// The keys under which paired remote devices are named and shown.

#include "brivanta/facade/llm/remote_control.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// "android", "ios", "macos", "windows", "linux", "web"; every other value "unknown".
QString remoteDevicePlatformKey(llm::RemoteDevicePlatform platform);
// "online", "disconnected", "expired", "revoked"; unspecified (and unknown) "never_connected".
QString remoteSessionPresenceKey(llm::RemoteSessionState state);
// Only an online device is drawn as active.
bool isRemoteDeviceActive(const llm::RemoteDevice& device);

} // namespace tolvane
