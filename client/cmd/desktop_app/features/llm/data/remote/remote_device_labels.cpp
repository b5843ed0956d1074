/*
 * Maps the platform and session enums of a paired device to fixed text keys and tells whether the
 * device is online. The functions keep no state, and the two mappings return a key for every
 * input.
 */
#include "features/llm/data/remote/remote_device_labels.h"

namespace tolvane {

QString remoteDevicePlatformKey(llm::RemoteDevicePlatform platform)
{
    switch (platform) {
    case llm::REMOTE_DEVICE_PLATFORM_ANDROID:
        return QStringLiteral("android");
    case llm::REMOTE_DEVICE_PLATFORM_IOS:
        return QStringLiteral("ios");
    case llm::REMOTE_DEVICE_PLATFORM_MACOS:
        return QStringLiteral("macos");
    case llm::REMOTE_DEVICE_PLATFORM_WINDOWS:
        return QStringLiteral("windows");
    case llm::REMOTE_DEVICE_PLATFORM_LINUX:
        return QStringLiteral("linux");
    case llm::REMOTE_DEVICE_PLATFORM_WEB:
        return QStringLiteral("web");
    // Takes the unspecified platform as well as values added to the enum later, so callers never
    // get an empty key.
    default:
        return QStringLiteral("unknown");
    }
}

QString remoteSessionPresenceKey(llm::RemoteSessionState state)
{
    switch (state) {
    case llm::REMOTE_SESSION_STATE_ONLINE:
        return QStringLiteral("online");
    case llm::REMOTE_SESSION_STATE_DISCONNECTED:
        return QStringLiteral("disconnected");
    case llm::REMOTE_SESSION_STATE_EXPIRED:
        return QStringLiteral("expired");
    case llm::REMOTE_SESSION_STATE_REVOKED:
        return QStringLiteral("revoked");
    default:
        return QStringLiteral("never_connected");
    }
}

bool isRemoteDeviceActive(const llm::RemoteDevice& device)
{
    // Looks at the latest session alone; the device's own state, such as revoked, plays no part.
    return device.latest_session_state() == llm::REMOTE_SESSION_STATE_ONLINE;
}

} // namespace tolvane
