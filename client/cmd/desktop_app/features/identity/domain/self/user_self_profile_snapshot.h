#pragma once

#include "core/identity/scope/profile_identity_scope.h"
#include "features/identity/domain/self/user_self_profile_draft.h"

namespace tolvane {

// The self profile as the node agent last confirmed it; the draft keeps the values as received.
struct UserSelfProfileSnapshot {
    ProfileIdentityScope scope;
    UserSelfProfileDraft draft;
    qint64 revision = 0;  // above 0

    bool operator==(const UserSelfProfileSnapshot&) const = default;
};

} // namespace tolvane
