#pragma once

// The local node's LAN settings as the node agent reports them, and a partial update of them.
//
//   LanGlobalConfig config = LanGlobalConfig::fromPb(response.config());
//   LanConfigUpdate update;  update.enabled = true;

#include "brivanta/facade/lan_share/lan_global_config.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

struct LanGlobalConfig {
    bool enabled = false;
    QString displayName;
    bool shareCompute = false;
    bool shareKnowledge = false;
    bool shareAnalysisAssetSync = false;
    int grpcPort = 0;
    bool hasPassword = false;
    int peerCount = 0;
    QString passwordHint;
    QString securityNotice;
    bool allowApiKeySharing = false;

    static LanGlobalConfig fromPb(const brivanta::facade::lan_share::LANGlobalConfig& message);
    friend bool operator==(const LanGlobalConfig&, const LanGlobalConfig&) = default;
};

// Only the present settings change.
struct LanConfigUpdate {
    std::optional<bool> enabled;
    std::optional<QString> displayName;
    std::optional<bool> shareCompute;
    std::optional<bool> shareKnowledge;
    std::optional<bool> shareAnalysisAssetSync;
    std::optional<int> grpcPort;
    std::optional<bool> allowApiKeySharing;

    brivanta::facade::lan_share::UpdateLANConfigRequest toPb() const;
    // The configuration as it reads with this update applied.
    LanGlobalConfig appliedTo(LanGlobalConfig config) const;
};

} // namespace tolvane
