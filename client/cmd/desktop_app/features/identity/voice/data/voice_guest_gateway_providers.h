#pragma once

// The two gateways of the voice and guest screens, one each per provider container.

#include "core/state/provider.h"
#include "features/identity/voice/data/profile_guest_gateway.h"
#include "features/identity/voice/data/voice_identity_gateway.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<ProfileGuestGateway>> profileGuestGatewayProvider;
extern const Provider<std::shared_ptr<VoiceIdentityGateway>> voiceIdentityGatewayProvider;

} // namespace tolvane
