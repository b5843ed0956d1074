#pragma once

#include "core/identity/scope/profile_identity_scope.h"

#include <QString>

namespace tolvane {

// Which space of a profile is active, as the node agent last confirmed it for that profile.
struct ActiveSpaceSnapshot {
    ProfileIdentityScope scope;
    QString spaceId;      // 1 to 128 UTF-8 bytes, no surrounding white space
    qint64 revision = 0;  // revision of the profile's active-space choice, above 0

    bool operator==(const ActiveSpaceSnapshot&) const = default;
};

} // namespace tolvane
