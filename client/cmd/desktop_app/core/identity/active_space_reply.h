#pragma once

// The strict reading of the identity facade's active-space replies: a payload reaches the app only
// when it is well formed and belongs to the caller's profile scope.

#include "core/identity/active_space_snapshot.h"
#include "core/identity/identity_failure.h"
#include "core/identity/identity_payload_rules.h"

#include "brivanta/facade/identity/identity.pb.h"

namespace tolvane {

// The snapshot of a successful reply with a payload that passes every check; otherwise throws
// the IdentityFailure the reply's failure code (or the violated rule) gives.
ActiveSpaceSnapshot activeSpaceFromReply(const brivanta::facade::identity::ActiveSpaceResponse& reply,
    const ProfileIdentityScope& caller);

} // namespace tolvane
