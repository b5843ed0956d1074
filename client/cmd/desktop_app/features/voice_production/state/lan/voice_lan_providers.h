#pragma once

// The LAN consent state per project id (empty: the grants of the current space only), rebuilt
// when the routing scope, the connection or the gateway changes.
//
//   auto& lan = scope.read(voiceLanProvider(projectId));

#include "features/voice_production/state/lan/voice_lan_controller.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane::voice_production {

extern const Provider<std::shared_ptr<const VoiceLanGateway>> voiceLanGatewayProvider;
// Every expiry check reads the time through this.
extern const Provider<VoiceLanClock> voiceLanClockProvider;
extern const NotifierProviderFamily<VoiceLanController, QString> voiceLanProvider;

} // namespace tolvane::voice_production
