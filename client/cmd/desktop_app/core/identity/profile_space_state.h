#pragma once

#include "core/identity/active_space_snapshot.h"

#include <exception>
#include <optional>

namespace tolvane {

// The active space of one profile: loading, loaded (snapshot), failed (error), or switching to
// another space while the old snapshot stays shown.
struct ProfileSpaceState {
    bool loading = true;
    bool switching = false;
    std::optional<ActiveSpaceSnapshot> snapshot;
    std::exception_ptr error;  // the failure of the last load or switch

    static ProfileSpaceState initial() { return {}; }

    // Errors compare by identity: the same failure stored twice is no change.
    bool operator==(const ProfileSpaceState&) const = default;
};

} // namespace tolvane
