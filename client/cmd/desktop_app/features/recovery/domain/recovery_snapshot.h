#pragma once

// The validated recovery picture the gateway hands out. Invariants of every domain entry: `state`
// is online exactly when `failureReason` is none, and a dht domain has the explicitDhtOnly policy.

#include "features/recovery/domain/recovery_authority.h"
#include "features/recovery/domain/recovery_enums.h"

#include <QDateTime>

#include <map>
#include <optional>

namespace tolvane {

struct RecoveryDomainSnapshot {
    RecoveryFaultDomain domain = RecoveryFaultDomain::javaServer;
    RecoveryConnectivityState state = RecoveryConnectivityState::online;
    RecoveryFailureReason failureReason = RecoveryFailureReason::none;
    RecoveryReplayPolicy replayPolicy = RecoveryReplayPolicy::readOnlyAuto;
    RecoveryDomainApplicability applicability = RecoveryDomainApplicability::applicable;
    qint64 revision = 0;
    QDateTime changedAt;                   // UTC
    std::optional<QDateTime> nextRetryAt;  // UTC

    // Applicable, not dht, not online, replay not forbidden, and the read-only-auto policy.
    bool supportsReadRecovery() const;

    // Same values, points in time compared as instants.
    bool operator==(const RecoveryDomainSnapshot&) const = default;
};

struct RecoverySnapshot {
    RecoveryAuthority authority;
    qint64 revision = 0;  // above 0
    // Exactly the five domains once validated; iterated javaServer, modelSource, lan, dht, local.
    std::map<RecoveryFaultDomain, RecoveryDomainSnapshot> domains;
    QDateTime updatedAt;  // UTC

    bool operator==(const RecoverySnapshot&) const = default;
};

}  // namespace tolvane
