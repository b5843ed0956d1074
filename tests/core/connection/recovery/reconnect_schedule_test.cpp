// The retry schedule in fake time: on its own with a scripted attempt, and inside the connector
// when there is no port file at all.

#include "connector_fixture.h"

#include "core/connection/recovery/node_agent_reconnect_scheduler.h"
#include "core/utils/app_errors.h"
#include "testing/fake_clock/drive_task.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using namespace brivanta::client::common;
using Status = NodeAgentConnectionStatus;

struct ScriptedAttempts {
    std::vector<qint64> startedAtMs;
    std::vector<int> numbers;
    int succeedOn = 0;  // 0: never
    std::optional<std::pair<int, int>> exhausted;

    NodeAgentReconnectScheduler make()
    {
        return NodeAgentReconnectScheduler(
            [this](int, int attempt) -> QCoro::Task<bool> {
                startedAtMs.push_back(clock().nowMs());
                numbers.push_back(attempt);
                co_return attempt == succeedOn;
            },
            [this](int generation, int attempts) { exhausted = {generation, attempts}; },
            {1s, 2s, 4s, 8s, 16s, 30s});
    }
};

TEST(NodeAgentReconnectScheduler, RestartNowTriesAtOnceThenWaitsTwoToThirtySeconds)
{
    ScopedFakeClock clock;
    ScriptedAttempts attempts;
    auto scheduler = attempts.make();
    EXPECT_FALSE(driveTask(clock, scheduler.restartNow(), 0));
    clock.advance(200'000);
    EXPECT_EQ(attempts.startedAtMs, (std::vector<qint64>{0, 2'000, 6'000, 14'000, 30'000, 60'000}));
    EXPECT_EQ(attempts.exhausted, (std::pair<int, int>{1, 6}));
    EXPECT_FALSE(scheduler.isActive());
}

TEST(NodeAgentReconnectScheduler, AfterFailureWaitsFromOneSecondAndStopsOnSuccess)
{
    ScopedFakeClock clock;
    ScriptedAttempts attempts;
    attempts.succeedOn = 3;
    auto scheduler = attempts.make();
    scheduler.startAfterFailure();
    clock.advance(200'000);
    EXPECT_EQ(attempts.startedAtMs, (std::vector<qint64>{1'000, 3'000, 7'000}));
    EXPECT_FALSE(attempts.exhausted.has_value());
    EXPECT_FALSE(scheduler.isActive());
}

TEST(NodeAgentReconnectScheduler, ANewGenerationCancelsThePendingWait)
{
    ScopedFakeClock clock;
    ScriptedAttempts attempts;
    auto scheduler = attempts.make();
    scheduler.startAfterFailure();
    clock.advance(500);
    scheduler.startAfterFailure();
    clock.advance(999);
    EXPECT_TRUE(attempts.startedAtMs.empty());
    clock.advance(1);
    EXPECT_EQ(attempts.startedAtMs, (std::vector<qint64>{1'500}));
    EXPECT_EQ(scheduler.generation(), 2);
}

TEST(NodeAgentReconnectScheduler, RefusesEmptyOrNonPositiveDelays)
{
    const auto make = [](std::vector<std::chrono::microseconds> delays) {
        NodeAgentReconnectScheduler([](int, int) -> QCoro::Task<bool> { co_return false; }, [](int, int) {},
            std::move(delays));
    };
    EXPECT_THROW(make({}), ArgumentError);
    EXPECT_THROW(make({1s, 0us}), ArgumentError);
    EXPECT_NO_THROW(make({1us}));
}

class ConnectorWithoutPortFile : public ConnectorFixture {};

TEST_F(ConnectorWithoutPortFile, RetriesSixTimesThenRestsInErrorWithTheLastCode)
{
    driveTask(clock, connector->initialize(), 0);
    EXPECT_EQ(connector->state(), (NodeAgentConnectionState{Status::connecting, ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE, 1}));
    EXPECT_EQ(NodeAgentConnector::discoveredPort(), 0);
    EXPECT_THROW(connector->channel(), ChannelNotInitializedError);
    EXPECT_THROW(connector->pluginManagementStatusClient(), ChannelNotInitializedError);

    clock.advance(59'999);
    EXPECT_EQ(connector->state().attempt, 5);
    clock.advance(1);
    EXPECT_EQ(connector->state(), (NodeAgentConnectionState{Status::error, ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE, 6}));

    // The heartbeat does nothing in the error state; only a user reconnect leaves it.
    const std::size_t seen = states.size();
    clock.advance(120'000);
    EXPECT_EQ(states.size(), seen);
    EXPECT_FALSE(driveTask(clock, connector->reconnect(), 0));
    EXPECT_EQ(states[seen], (NodeAgentConnectionState{Status::connecting, ERROR_CODE_UNSPECIFIED, 0}));
    EXPECT_EQ(connector->state().status, Status::connecting);
}

TEST_F(ConnectorWithoutPortFile, DiagnosticCheckAnswersAtOnceWithTheStateCode)
{
    driveTask(clock, connector->initialize(), 0);
    const NodeAgentDiagnosticSnapshot snapshot = driveTask(clock, connector->checkHealth(), 0);
    EXPECT_EQ(snapshot.errorCode, ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE);
    EXPECT_EQ(snapshot.serviceStatus, brivanta::client::health::SERVICE_STATUS_NOT_SERVING);
    EXPECT_EQ(snapshot.roundTrip.count(), 0);
    EXPECT_EQ(snapshot.diagnosticId(), QStringLiteral("BV-4008"));
}

} // namespace
} // namespace tolvane
