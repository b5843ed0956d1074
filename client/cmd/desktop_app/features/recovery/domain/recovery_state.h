#pragma once

// What the recovery controller holds for one authority: loading (nothing else), ready with the
// accepted snapshot, retrying one domain (snapshot kept), or failed (last snapshot kept).

#include "features/recovery/domain/recovery_failure.h"
#include "features/recovery/domain/recovery_snapshot.h"

#include <optional>

namespace tolvane {

enum class RecoveryPhase { loading, ready, retrying, failed };

struct RecoveryState {
    RecoveryPhase phase = RecoveryPhase::loading;
    std::optional<RecoverySnapshot> snapshot;
    std::optional<RecoveryFailure> failure;              // only in failed
    std::optional<RecoveryFaultDomain> retryingDomain;   // only in retrying

    bool operator==(const RecoveryState&) const = default;
};

}  // namespace tolvane
