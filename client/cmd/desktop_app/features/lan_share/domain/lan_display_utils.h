#pragma once

// How the console names this machine: its LAN display name and, in parentheses, the one address
// under which peers on the local network most likely reach it.
//
//   formatLocalLanNodeLabel(config.displayName, status)   // "Studio (192.168.1.7)", or "本机"

#include "features/lan_share/domain/network_status_info.h"

#include <QString>

#include <optional>

namespace tolvane {

// Private IPv4 first, then unique-local and link-local IPv6, then the rest; "" without a usable one.
QString bestLocalLanHost(const std::optional<NetworkStatusInfo>& status);

QString formatLocalLanNodeLabel(const QString& displayName, const std::optional<NetworkStatusInfo>& status,
    const QString& fallbackName = QStringLiteral("本机"));

} // namespace tolvane
