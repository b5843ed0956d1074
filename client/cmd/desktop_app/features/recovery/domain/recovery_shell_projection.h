#pragma once

// The recovery state as one of six shell phases, with the domains concerned and the domain a
// read recovery would target.

#include "features/recovery/domain/recovery_state.h"

#include <QList>

#include <optional>

namespace tolvane {

enum class RecoveryShellPhase { checking, online, offline, reconnecting, degraded, actionRequired };

struct RecoveryShellProjection {
    RecoveryShellPhase phase = RecoveryShellPhase::checking;
    QList<RecoveryFaultDomain> affectedDomains;
    std::optional<RecoveryFailureReason> reason;
    std::optional<RecoveryFaultDomain> retryDomain;

    bool operator==(const RecoveryShellProjection&) const = default;
};

RecoveryShellProjection projectRecoveryForShell(const RecoverySnapshot& snapshot);

// A failed state is actionRequired whether or not it keeps a snapshot; a state without one is
// checking; otherwise the held snapshot's projection.
RecoveryShellProjection projectRecoveryState(const RecoveryState& state);

}  // namespace tolvane
