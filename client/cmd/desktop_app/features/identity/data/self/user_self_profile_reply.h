#pragma once

// The strict reading of the self-profile replies and the wire form of an edit.

#include "features/identity/domain/self/user_self_profile_snapshot.h"

#include "brivanta/facade/identity/identity.pb.h"

namespace tolvane {

// The profile of a successful reply that passes every check; otherwise throws the IdentityFailure
// the failure code gives (SPACE_UNAVAILABLE means nothing for a self profile: a protocol violation)
// or protocolViolation for a broken rule.
UserSelfProfileSnapshot selfProfileFromReply(const brivanta::facade::identity::UserSelfProfileResponse& reply,
    const ProfileIdentityScope& caller);

// The input message of a normalised draft.
brivanta::facade::identity::UserSelfProfileInput selfProfileInputOf(const UserSelfProfileDraft& normalized);

} // namespace tolvane
