#pragma once

// Whose knowledge search it is: the signed-in profile with the id and revision of its settled
// active space, or none. Search results, the LAN catalogue and target, LAN details and the visual
// scope are bound to it and dropped when it changes.
//
//   std::optional<SearchAuthority> authority = ref.watch(searchAuthorityProvider);

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>
#include <tuple>

namespace tolvane {

struct SearchAuthority {
    ProfileIdentityScope profile;
    qint64 revision = 0;
    QString spaceId;

    bool operator==(const SearchAuthority&) const = default;
    bool operator<(const SearchAuthority& other) const
    {
        return std::tie(profile, revision, spaceId) < std::tie(other.profile, other.revision, other.spaceId);
    }
};

extern const Provider<std::optional<SearchAuthority>> searchAuthorityProvider;

} // namespace tolvane
