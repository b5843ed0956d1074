/*
 * Wires the LAN controller to its gateway, its clock and the app's scope and connection state,
 * handing each in at construction.
 */
#include "features/voice_production/state/lan/voice_lan_providers.h"

#include "features/voice_production/data/lan/grpc_voice_lan_gateway.h"

#include "core/async/clock.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane::voice_production {

const Provider<std::shared_ptr<const VoiceLanGateway>> voiceLanGatewayProvider{"voiceLanGatewayProvider",
    [](Ref&) -> std::shared_ptr<const VoiceLanGateway> {
        return std::make_shared<GrpcVoiceLanGateway>(NodeAgentConnector::instance());
    }};

// The time is read anew on each call, so an entry can expire while the same controller lives.
const Provider<VoiceLanClock> voiceLanClockProvider{"voiceLanClockProvider",
    [](Ref&) -> VoiceLanClock { return [] { return clock().nowUtc().toMSecsSinceEpoch(); }; }};

// The controller takes scope and connection once and has no setter for them, so a change reaches
// it only by the rebuild that watch() causes; the new one starts with no watchers.
const NotifierProviderFamily<VoiceLanController, QString> voiceLanProvider{"voiceLanProvider",
    [](Ref& ref, const QString& projectId) {
        const auto scope = ref.watch(capabilityRoutingScopeProvider);
        const bool connected = ref.watch(isConnectedProvider);
        return std::make_unique<VoiceLanController>(ref.watch(voiceLanGatewayProvider), scope, connected, projectId,
            ref.watch(voiceLanClockProvider));
    },
    {&capabilityRoutingScopeProvider, &isConnectedProvider, &voiceLanGatewayProvider, &voiceLanClockProvider}};

} // namespace tolvane::voice_production
