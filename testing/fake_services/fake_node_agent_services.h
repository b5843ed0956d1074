#pragma once

// Every fake facade the client's node agent connection calls, in one bundle that a test (or the
// fake-node-agent executable) registers on a FakeNodeAgentServer:
//
//   FakeNodeAgentServices services(machineId);
//   FakeNodeAgentServer server(pki);
//   services.addTo(server);
//   server.start();
//   services.systemInfo.GetSystemInfoReplies.push(UnaryReply<SystemInfoResponse>::success(reply));

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_health_service.h"
#include "testing/fake_services/fake_plugin_services.h"
#include "testing/fake_services/fake_routing_services.h"
#include "testing/fake_services/fake_system_info_service.h"

#include <string>

namespace tolvane::test {

struct FakeNodeAgentServices {
    explicit FakeNodeAgentServices(std::string machineId = {}) : health(std::move(machineId)) {}

    // Before the server starts.
    void addTo(FakeNodeAgentServer& server);
    // What a running node agent answers when no test scripts otherwise: serving health, an empty
    // system information sample (also streamed), no installed plug-ins and a status stream that stays open.
    void installDefaults();

    FakeHealthService health;
    FakeSystemInfoService systemInfo;
    FakePluginPreparationService pluginPreparation;
    FakePluginStatusService pluginStatus;
    FakePluginControlService pluginControl;
    FakePluginMarketService pluginMarket;
    FakeCapabilityRoutingService capabilityRouting;
    FakeExecutionRouteService executionRoutes;
    FakeTelemetryProxyService telemetryProxy;
    FakeUserSettingsService userSettings;
};

} // namespace tolvane::test
