#pragma once

// One access rule of the LAN share: it allows or denies a peer named by its node id, an IP
// address or both. The node agent stores and enforces it.
//
//   PeerAccessControlRecord rule = PeerAccessControlRecord::fromPb(message);
//   rule.primaryLabel();   // display name, else node id, else IP address

#include "brivanta/facade/lan_share/lan_nodes.pb.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvane {

enum class PeerAccessMode { allow, deny };

struct PeerAccessControlRecord {
    QString recordId;  // empty for a rule not yet stored
    QString nodeId;
    QString ipAddress;
    QString displayName;
    PeerAccessMode mode = PeerAccessMode::deny;
    QString note;
    std::optional<QDateTime> updatedAt;  // UTC

    // Every mode but deny, the default included, reads as allow.
    static PeerAccessControlRecord fromPb(const brivanta::facade::lan_share::PeerAccessControlRecord& message);
    QString primaryLabel() const;

    friend bool operator==(const PeerAccessControlRecord&, const PeerAccessControlRecord&) = default;
};

} // namespace tolvane
