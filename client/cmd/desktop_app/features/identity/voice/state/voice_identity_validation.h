#pragma once

// The strict checks of the voice identity and guest replies. Each throws a StateError naming the
// broken rule (for the log; screens show the public message); one bad element spoils the reply.

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/identity/guest/guest.pb.h"
#include "brivanta/facade/speech/voice_identity.pb.h"

namespace tolvane::voice_identity_validation {

void validateAuthority(const brivanta::facade::identity::ProfileAuthority& authority,
    const ProfileIdentityScope& scope);
void validateIdentity(const brivanta::facade::speech::VoiceIdentityState& identity, const ProfileIdentityScope& scope);
void validateTemplates(const brivanta::facade::speech::ListVoiceIdentitiesResponse& list,
    const ProfileIdentityScope& scope);
void validateCapabilityCatalog(const brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse& catalog,
    const ProfileIdentityScope& scope);
void validateGuests(const brivanta::facade::identity::guest::ListGuestsResponse& list,
    const ProfileIdentityScope& scope);
void validateGuest(const brivanta::facade::identity::guest::ProfileGuest& guest, const ProfileIdentityScope& scope);
void validateMutation(const brivanta::facade::identity::guest::GuestMutationResponse& reply,
    const ProfileIdentityScope& scope);

// Whether a grant of `access` with `decision` falls within the catalogue: through an entry that
// is delegable, available, allows the decision and whose detail admits the access.
bool catalogAllowsAccess(const brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse& catalog,
    const brivanta::facade::llm::AgentResourceAccess& access, brivanta::facade::llm::AgentPermissionDecision decision);

} // namespace tolvane::voice_identity_validation
