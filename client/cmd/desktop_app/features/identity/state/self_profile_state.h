#pragma once

#include "features/identity/domain/self/user_self_profile_snapshot.h"

#include <exception>
#include <optional>

namespace tolvane {

enum class SelfProfilePhase { loading, ready, saving, conflict, failed };

struct SelfProfileState {
    SelfProfilePhase phase = SelfProfilePhase::loading;
    std::optional<UserSelfProfileSnapshot> snapshot;
    std::exception_ptr error;

    // Errors compare by identity: the same failure stored twice is no change.
    bool operator==(const SelfProfileState&) const = default;
};

} // namespace tolvane
