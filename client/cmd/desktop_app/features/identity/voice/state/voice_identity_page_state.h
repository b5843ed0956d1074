#pragma once

// One consistent picture of the profile's voice identity and guests, as the node agent last gave
// it: the state of the voice and guest settings screens.

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/identity/guest/guest.pb.h"
#include "brivanta/facade/speech/voice_identity.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

enum class VoiceIdentityPhase { loading, ready, mutating, failed };

struct VoiceIdentityPageState {
    ProfileIdentityScope scope;
    VoiceIdentityPhase phase = VoiceIdentityPhase::loading;
    std::optional<brivanta::facade::speech::VoiceIdentityState> identity;
    std::optional<brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse> catalog;
    std::vector<brivanta::facade::speech::VoiceTemplateRecord> templates;
    std::vector<brivanta::facade::identity::guest::ProfileGuest> guests;
    std::optional<brivanta::facade::speech::VoiceIdentityModelDownloadProgress> download;
    std::optional<QString> error;

    // Nothing loaded: what a scope shows while loading and after a failed load.
    static VoiceIdentityPageState empty(ProfileIdentityScope scope, VoiceIdentityPhase phase,
        std::optional<QString> error = std::nullopt);

    // Scope, data and lists change only with a load.
    VoiceIdentityPageState copyWith(std::optional<VoiceIdentityPhase> phase,
        std::optional<brivanta::facade::speech::VoiceIdentityModelDownloadProgress> download = std::nullopt,
        std::optional<QString> error = std::nullopt, bool clearDownload = false, bool clearError = false) const;

    const brivanta::facade::identity::guest::ProfileGuest* guest(const QString& guestId) const;

    bool operator==(const VoiceIdentityPageState& other) const;
};

} // namespace tolvane
