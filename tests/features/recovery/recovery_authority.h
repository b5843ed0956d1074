#pragma once

// The authority the recovery suites read snapshots under: profile "p-1" at generation 3, in
// space "space-a" at revision 7.

#include "features/recovery/domain/recovery_authority.h"

namespace tolvane::test {

inline const RecoveryAuthority kAuthority{{QStringLiteral("p-1"), 3}, QStringLiteral("space-a"), 7};

} // namespace tolvane::test
