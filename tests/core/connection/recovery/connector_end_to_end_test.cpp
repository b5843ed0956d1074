// The connector against the fake node agent as a real process, over real mutual TLS.

#include "connector_fixture.h"

#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/grpc/grpc_bridge.h"
#include "testing/coro/wait_for_task.h"

#include "brivanta/client/plugins/management/plugin_status.pb.h"
#include "brivanta/facade/system_info/system_info.pb.h"

namespace tolvane {
namespace {

using brivanta::client::common::ErrorCode;
using namespace brivanta::client::common;
using Status = NodeAgentConnectionStatus;

const NodeAgentConnectionState kConnected{Status::connected, ERROR_CODE_SUCCESS, 0};

class ConnectorEndToEnd : public ConnectorFixture {};

TEST_F(ConnectorEndToEnd, ConnectsProvesTheSameMachineAndServesFacadeCalls)
{
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());

    EXPECT_EQ(connector->state(), kConnected);
    EXPECT_TRUE(connector->isSameMachine());
    EXPECT_EQ(NodeAgentConnector::discoveredPort(), agent.port());
    const std::vector<NodeAgentConnectionState> expected{
        {Status::connecting, ERROR_CODE_UNSPECIFIED, 0}, {Status::connecting, ERROR_CODE_UNSPECIFIED, 1}, kConnected};
    EXPECT_EQ(states, expected);

    const SystemInfoGrpcService systemInfo(*connector);
    const SystemInfo info = testing::waitForTask(systemInfo.getSystemInfo());
    EXPECT_EQ(info.activeSpaceId, QStringLiteral("personal"));  // the fake's sample machine
    EXPECT_EQ(info.workspaces.size(), 3);
}

struct RefusedCase {
    const char* name;
    const char* variable;
    const char* value;
    ErrorCode code;
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << refused.name;
}

class ConnectorRefusal : public ConnectorFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ConnectorRefusal, StaysConnectingWithTheFailureCode)
{
    agent.setEnvironment(QString::fromLatin1(GetParam().variable), QString::fromLatin1(GetParam().value));
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());

    EXPECT_EQ(connector->state(), (NodeAgentConnectionState{Status::connecting, GetParam().code, 1}));
    EXPECT_FALSE(connector->isSameMachine());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectorRefusal,
    ::testing::Values(RefusedCase{"WrongProof", "FAKE_NODE_AGENT_PROOF", "wrong-proof", ERROR_CODE_LOCAL_IDENTITY_MISMATCH},
        RefusedCase{"TargetId", "FAKE_NODE_AGENT_PROOF", "with-target-id", ERROR_CODE_LOCAL_IDENTITY_MISMATCH},
        RefusedCase{"NotServing", "FAKE_NODE_AGENT_SERVING", "starting", ERROR_CODE_CONNECTION_FAILED},
        RefusedCase{"ForeignAuthority", "FAKE_NODE_AGENT_FOREIGN_CA", "1", ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectorEndToEnd, AnotherMachineIdentityIsRefused)
{
    ASSERT_TRUE(agent.start());
    QFile machineId(agent.machineIdPath());
    ASSERT_TRUE(machineId.open(QIODevice::WriteOnly | QIODevice::Truncate));
    machineId.write(QByteArray(64, 'a'));
    machineId.close();

    testing::waitForTask(connector->initialize());
    EXPECT_EQ(connector->state().errorCode, ERROR_CODE_LOCAL_IDENTITY_MISMATCH);
}

TEST_F(ConnectorEndToEnd, KilledAgentIsReconnectedOnTheScheduleWithANewChannel)
{
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());
    ASSERT_TRUE(isConnected());
    const auto firstChannel = connector->channel();

    agent.kill();
    // The heartbeat finds the agent gone.
    ASSERT_TRUE(advanceUntil(30'000, [&] { return !isConnected(); }));
    EXPECT_EQ(connector->state().status, Status::connecting);
    EXPECT_FALSE(connector->isSameMachine());
    EXPECT_EQ(connector->channel(), firstChannel);  // kept until the first scheduled attempt

    // Attempt 1 after 1 s: drops the old channel and fails against the dead port.
    ASSERT_TRUE(advanceUntil(1'000, [&] { return clock.nextDueInMs() == 2'000; }));
    EXPECT_EQ(connector->state().attempt, 1);
    EXPECT_TRUE(firstChannel->terminated());

    ASSERT_TRUE(agent.start());
    ASSERT_TRUE(advanceUntil(2'000, [&] { return isConnected(); }));
    EXPECT_NE(connector->channel(), firstChannel);
    EXPECT_EQ(NodeAgentConnector::discoveredPort(), agent.port());
    EXPECT_TRUE(connector->isSameMachine());
    EXPECT_EQ(states.back(), kConnected);
    EXPECT_EQ(states[states.size() - 2].attempt, 2);
}

TEST_F(ConnectorEndToEnd, ReconnectTerminatesTheChannelAndOpenCallsFailAsReplaced)
{
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());
    ASSERT_TRUE(isConnected());
    const auto firstChannel = connector->channel();

    std::optional<grpc::Status> ended;
    StreamHandlers<brivanta::client::plugins::management::PluginStatusEvent> handlers;
    handlers.onFinished = [&](const CallStatus& end) { ended = end.status; };
    auto watch = openServerStream<brivanta::client::plugins::management::WatchPluginStatusRequest,
        brivanta::client::plugins::management::PluginStatusEvent>(firstChannel,
        "/brivanta.client.plugins.management.PluginManagementStatusService/WatchPluginStatus", {}, {},
        std::move(handlers));

    EXPECT_TRUE(testing::waitForTask(connector->reconnect()));
    ASSERT_TRUE(test::pumpUntil([&] { return ended.has_value(); }));
    try {
        firstChannel->throwCallFailure(*ended);
        FAIL() << "a failure was expected";
    } catch (const LocalTransportGrpcError& error) {
        EXPECT_EQ(error.localCode, ERROR_CODE_LOCAL_CONNECTION_REPLACED);
        EXPECT_EQ(error.status, grpc::StatusCode::UNAVAILABLE);
    }
    EXPECT_NE(connector->channel(), firstChannel);
    EXPECT_TRUE(isConnected());
}

TEST_F(ConnectorEndToEnd, ConcurrentReconnectsShareOneRestart)
{
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());
    states.clear();

    auto first = connector->reconnect();
    auto second = connector->reconnect();
    EXPECT_TRUE(testing::waitForTask(std::move(first)));
    EXPECT_TRUE(testing::waitForTask(std::move(second)));
    const std::vector<NodeAgentConnectionState> expected{
        {Status::connecting, ERROR_CODE_UNSPECIFIED, 0}, {Status::connecting, ERROR_CODE_UNSPECIFIED, 1}, kConnected};
    EXPECT_EQ(states, expected);
}

TEST_F(ConnectorEndToEnd, DiagnosticCheckReportsTheServingAgent)
{
    ASSERT_TRUE(agent.start());
    testing::waitForTask(connector->initialize());
    const NodeAgentDiagnosticSnapshot snapshot = testing::waitForTask(connector->checkHealth());
    EXPECT_EQ(snapshot.serviceStatus, brivanta::client::health::SERVICE_STATUS_SERVING);
    EXPECT_EQ(snapshot.errorCode, ERROR_CODE_SUCCESS);
    EXPECT_EQ(snapshot.version, QStringLiteral("0.0.0-fake"));
    EXPECT_EQ(snapshot.checkedAt, clock.nowUtc());
}

} // namespace
} // namespace tolvane
