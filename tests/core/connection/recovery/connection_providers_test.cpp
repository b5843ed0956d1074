#include "connector_fixture.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "testing/fake_clock/drive_task.h"

namespace tolvane {
namespace {

using namespace brivanta::client::common;
using Status = NodeAgentConnectionStatus;

class ConnectionProviders : public ConnectorFixture {
protected:
    ProviderContainer container{{nodeAgentConnectorProvider.overrideWithValue(nullptr)}};
};

TEST_F(ConnectionProviders, FollowTheConnectorState)
{
    ProviderContainer scope(container, {nodeAgentConnectorProvider.overrideWithValue(connector.get())});
    EXPECT_FALSE(scope.read(connectionStatusProvider).state().hasValue());
    EXPECT_FALSE(scope.read(isConnectedProvider));
    EXPECT_FALSE(scope.read(isChannelAvailableProvider));
    ConnectionNotifier& notifier = scope.read(connectionNotifierProvider);
    EXPECT_EQ(notifier.state(), NodeAgentConnectionState{});

    driveTask(clock, connector->initialize(), 0);
    EXPECT_EQ(scope.read(connectionStatusProvider).state().value(), Status::connecting);
    EXPECT_EQ(notifier.state(), (NodeAgentConnectionState{Status::connecting, ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE, 1}));
    EXPECT_FALSE(scope.read(isConnectedProvider));
}

} // namespace
} // namespace tolvane
