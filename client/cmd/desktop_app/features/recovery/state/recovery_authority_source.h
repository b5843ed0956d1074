#pragma once

// Where the recovery authority comes from: the signed-in profile's scope and its active space.

#include "core/state/ref.h"
#include "features/recovery/domain/recovery_authority.h"

#include <optional>

namespace tolvane {

// The authority when there is a profile scope, an active space id and a space revision above 0;
// none otherwise (also while the active space is loading). Watches what it reads.
std::optional<RecoveryAuthority> readRecoveryAuthority(Ref& ref);

}  // namespace tolvane
