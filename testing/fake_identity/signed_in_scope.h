#pragma once

// The profile a suite signs in as where which profile it is does not matter.

#include "core/identity/scope/profile_identity_scope.h"

namespace tolvane::test {

inline const ProfileIdentityScope kScope{QStringLiteral("p-1"), 7};

} // namespace tolvane::test
