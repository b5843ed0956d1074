#pragma once

// The strict reading of the identity facade's persona replies and watch events: a persona
// reaches the app only when it is well formed and belongs to the caller's profile scope.

#include "core/identity/identity_failure.h"
#include "core/identity/persona_snapshot.h"

#include "brivanta/facade/identity/identity.pb.h"

namespace tolvane {

// Throws IdentityFailure(protocolViolation) when any rule is broken.
PersonaSnapshot personaFromPayload(const brivanta::facade::identity::ProfileScopedPersona& payload,
    const ProfileIdentityScope& caller);

// The persona of a successful reply; otherwise the reason the failure code gives.
PersonaSnapshot personaFromReply(const brivanta::facade::identity::PersonaResponse& reply,
    const ProfileIdentityScope& caller);

// The persona a watch event carries; a failure event throws its reason, an empty one is a
// protocol violation.
PersonaSnapshot personaFromWatchEvent(const brivanta::facade::identity::PersonaWatchEvent& event,
    const ProfileIdentityScope& caller);

brivanta::facade::identity::PersonalityPreset personalityPresetOf(PersonaPreset preset);

} // namespace tolvane
