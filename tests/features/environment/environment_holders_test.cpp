// The environment services and state holders against the fake node agent: paths and deadlines,
// no channel (no call, "后端服务未连接"), a failed call as the failure line with the public
// message, a replaced channel, a connection change fetching again, cached values, and the
// software holder following sign-in.

#include "tests/features/environment/environment_agent.h"

#include "core/router/route_sources.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using test::pumpUntil;
namespace env = brivanta::facade::environment;

// The agent is declared before the scope because the scope is built from its overrides and must be
// gone before the services they point to.
class EnvironmentHolders : public ::testing::Test {
protected:
    // Waits for a holder to finish loading and hands out its record. The first read creates the
    // holder and so starts its fetch. The result is a reference and not a copy, so tests finish
    // with it before they make the same holder fetch again.
    template <class Holder>
    const auto& settled(const NotifierProvider<Holder>& provider)
    {
        EXPECT_TRUE(pumpUntil([&] { return !scope.read(provider).state().isLoading(); }));
        return scope.read(provider).state().value();
    }
    // What was left of the call's deadline when the test looked (calls are sent just before).
    std::chrono::milliseconds deadlineOf(const std::string& method)
    {
        const auto calls = agent.server.callsTo(method);
        // The explicit failure matters where just an upper bound is checked: 0ms would pass a test
        // such as "at most 12s".
        if (calls.empty() || !calls.back().deadline) {
            ADD_FAILURE() << "no call with a deadline: " << method;
            return 0ms;
        }
        // Deadlines are points on the system clock, so the difference is the time still left, and
        // it shrinks the later a test looks.
        return std::chrono::duration_cast<std::chrono::milliseconds>(*calls.back().deadline - std::chrono::system_clock::now());
    }

    test::EnvironmentAgent agent;
    ProviderContainer scope{agent.overrides()};
};

TEST_F(EnvironmentHolders, EachPageFetchesItsServiceWithItsDeadlineAndMapsTheAnswer)
{
    // Settling each holder in turn sends its call; the deadlines are read afterwards from what the
    // server recorded.
    const OsInfo& os = settled(osEnvProvider);
    EXPECT_EQ(os.distroPretty, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(os.uptimeFormatted(), QStringLiteral("1 天 1 小时 1 分钟"));
    EXPECT_TRUE(os.errorMessage.isEmpty());
    EXPECT_EQ(settled(cpuEnvProvider).l2Formatted(), QStringLiteral("256 KB"));
    const MemoryInfo& memory = settled(memoryEnvProvider);
    EXPECT_EQ(memory.memorySlots.size(), 2);
    EXPECT_EQ(memory.memorySlots[0].sizeFormatted(), QStringLiteral("16 GB"));
    EXPECT_EQ(settled(diskEnvProvider).devices[0].sizeFormatted(), QStringLiteral("932 GB"));
    const GpuEnvironment& gpu = settled(gpuEnvironmentProvider);
    ASSERT_EQ(gpu.gpus.size(), 1);
    EXPECT_TRUE(gpu.isNvidiaAccelerationAvailable());

    const struct {
        const char* method;
        std::chrono::seconds deadline;
    } expected[] = {
        {"/brivanta.facade.environment.OsEnvironmentService/GetOsEnvironment", 10s},
        {"/brivanta.facade.environment.CpuEnvironmentService/GetCpuEnvironment", 10s},
        {"/brivanta.facade.environment.MemoryEnvironmentService/GetMemoryEnvironment", 10s},
        {"/brivanta.facade.environment.DiskEnvironmentService/GetDiskEnvironment", 10s},
        {"/brivanta.facade.environment.GpuEnvironmentService/GetGpuEnvironment", 15s},
    };
    // For a 10s call the time left must be above 5s and at most 12s; for the 15s GPU call it must
    // be above 10s and at most 17s.
    for (const auto& call : expected) {
        const auto deadline = deadlineOf(call.method);
        // The wire form of a deadline is rounded up to its unit.
        EXPECT_LE(deadline, call.deadline + 2s) << call.method;
        // Five seconds of slack cover the fetches that ran between sending this call and looking
        // at it.
        EXPECT_GT(deadline, call.deadline - 5s) << call.method;
    }
}

TEST_F(EnvironmentHolders, WithoutAChannelNothingIsCalledAndTheEmptyRecordSaysDisconnected)
{
    // Dropped before any holder is read, since the first read would already fetch.
    agent.channels.channel.reset();
    const CpuInfo& cpu = settled(cpuEnvProvider);
    EXPECT_EQ(cpu.errorMessage, QStringLiteral("后端服务未连接"));
    EXPECT_EQ(cpu.maxFreqFormatted(), QStringLiteral("未知"));
    EXPECT_EQ(settled(gpuEnvironmentProvider).errorMessage, QStringLiteral("后端服务未连接"));
    // The empty record carries -1, which keeps "unknown" apart from a machine with 0 users logged
    // in.
    EXPECT_EQ(settled(osEnvProvider).loggedInUsers, -1);
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST_F(EnvironmentHolders, AFailedCallIsTheFailureLineWithThePublicMessage)
{
    // Queued before the first read, so these statuses answer the holders' first calls. The raw
    // text is distinctive, so that a leak into the message can be found.
    agent.sample.cpu.getCpuEnvironment.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
    agent.sample.gpu.getGpuEnvironment.pushFailure(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "raw"));
    const CpuInfo& cpu = settled(cpuEnvProvider);
    EXPECT_TRUE(cpu.errorMessage.startsWith(QStringLiteral("获取失败: "))) << cpu.errorMessage.toStdString();
    EXPECT_FALSE(cpu.errorMessage.contains(QStringLiteral("raw transport text")));
    EXPECT_TRUE(cpu.model.isEmpty());
    const GpuEnvironment& gpu = settled(gpuEnvironmentProvider);
    EXPECT_TRUE(gpu.errorMessage.startsWith(QStringLiteral("获取 GPU 环境信息失败: "))) << gpu.errorMessage.toStdString();
    // Pages read the failure line from an ordinary record, so the state must hold a value even
    // when the call failed.
    EXPECT_TRUE(scope.read(cpuEnvProvider).state().hasValue()) << "a failure is data, not the error state";
}

TEST_F(EnvironmentHolders, TheNodeAgentsOwnErrorIsShownWithTheValuesThatCameWithIt)
{
    // The answer is the full sample with an error added: the message must come through unprefixed,
    // and the 3 partitions must still be there.
    env::DiskEnvironmentResponse partial = test::sampleDiskEnvironment();
    partial.set_error_message("部分磁盘无法读取");
    agent.sample.disk.getDiskEnvironment.pushSuccess(partial);
    const DiskInfo& disk = settled(diskEnvProvider);
    EXPECT_EQ(disk.errorMessage, QStringLiteral("部分磁盘无法读取"));
    EXPECT_EQ(disk.partitions.size(), 3);
}

TEST_F(EnvironmentHolders, RefreshAndAConnectionChangeFetchAgainWhileReadsUseTheCache)
{
    settled(memoryEnvProvider);
    const std::string method = "/brivanta.facade.environment.MemoryEnvironmentService/GetMemoryEnvironment";
    settled(memoryEnvProvider);
    EXPECT_EQ(agent.server.callsTo(method).size(), 1u) << "a second read shows the cached record";

    // settled() waits here just because refresh() puts the holder back into loading; otherwise the
    // count below would be taken too early.
    scope.read(memoryEnvProvider).refresh();
    settled(memoryEnvProvider);
    EXPECT_EQ(agent.server.callsTo(method).size(), 2u);

    // The connector reports a new state: the holder is made again for the page that follows it,
    // and fetches.
    Subscription page = scope.listen(memoryEnvProvider, nullptr, [this] { scope.read(memoryEnvProvider); });
    // The signal is emitted straight on the connector that the scope's override supplies, so no
    // real reconnect takes place.
    NodeAgentConnectionState connected;
    connected.status = NodeAgentConnectionStatus::connected;
    emit agent.connector.connectionStateChanged(connected);
    // Waits for the third call itself, as this fetch is started by the connector's signal and not
    // by a call from the test.
    ASSERT_TRUE(pumpUntil([&] { return agent.server.callsTo(method).size() == 3u; }));
    settled(memoryEnvProvider);
}

TEST_F(EnvironmentHolders, AReplacedChannelIsUsedFromTheNextCallOn)
{
    // The holder is created and filled over the first server, so what follows shows an existing
    // holder moving to the new channel.
    settled(osEnvProvider);
    test::FakeNodeAgentServer other;
    test::SampleEnvironmentAgent second(0ms);
    env::OsEnvironmentResponse renamed = test::sampleOsEnvironment();
    // The changed host name tells which server answered.
    renamed.set_hostname("after-reconnect");
    second.os.getOsEnvironment.pushSuccess(renamed);
    second.addTo(other);
    other.start();
    // The services were built over the provider, not over a channel, so replacing the channel here
    // is enough and none of them is rebuilt.
    agent.channels.channel = test::environmentChannelTo(other);
    scope.read(osEnvProvider).refresh();
    EXPECT_EQ(settled(osEnvProvider).hostname, QStringLiteral("after-reconnect"));
    EXPECT_EQ(other.calls().size(), 1u);
}

TEST_F(EnvironmentHolders, SoftwareNeedsASignedInUserThenFollowsSignInAndOut)
{
    // Both obstacles are present at once, no user and no channel, to show which one is reported.
    agent.channels.channel.reset();
    const SoftwareInfo& signedOut = settled(softwareEnvProvider);
    EXPECT_EQ(signedOut.state, SoftwareEnvironmentState::loginRequired) << "signed out wins over no node agent";
    EXPECT_EQ(signedOut.errorMessage, QStringLiteral("登录后可查看和管理软件环境"));

    AuthStatus status;
    status.isLoggedIn = true;
    // No refresh() follows: the holder has to react to the sign-in by itself. With the login
    // obstacle gone, the missing channel is what it reports.
    scope.read(authStatusProvider).set(status);
    const SoftwareInfo& offline = settled(softwareEnvProvider);
    EXPECT_EQ(offline.state, SoftwareEnvironmentState::backendUnavailable);
    EXPECT_EQ(offline.errorMessage, QStringLiteral("后端服务未连接"));

    // The new channel announces nothing, so the holder is told to fetch.
    agent.channels.channel = test::environmentChannelTo(agent.server);
    scope.read(softwareEnvProvider).refresh();
    const SoftwareInfo& ready = settled(softwareEnvProvider);
    EXPECT_EQ(ready.state, SoftwareEnvironmentState::ready);
    EXPECT_EQ(ready.software.size(), 9);
    EXPECT_EQ(ready.os, QStringLiteral("linux"));
    const auto calls = agent.server.callsTo("/brivanta.facade.environment.SoftwareEnvironmentService/GetSoftwareEnvironment");
    // One call in total means that neither the signed-out state nor the offline state reached the
    // server.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_LE(deadlineOf("/brivanta.facade.environment.SoftwareEnvironmentService/GetSoftwareEnvironment"), 12s);

    // A successful call whose answer carries an error makes the state `failed`, unlike a plain
    // detection, yet its 9 items stay available.
    env::SoftwareEnvironmentResponse refused = test::sampleSoftwareEnvironment();
    refused.set_error_message("检测失败");
    agent.sample.software.getSoftwareEnvironment.pushSuccess(refused);
    scope.read(softwareEnvProvider).refresh();
    const SoftwareInfo& failed = settled(softwareEnvProvider);
    EXPECT_EQ(failed.state, SoftwareEnvironmentState::failed);
    EXPECT_EQ(failed.software.size(), 9) << "the answer's items are kept";

    // The channel still works here, so signing out alone must bring the login state back.
    scope.read(authStatusProvider).set(AuthStatus{});
    EXPECT_EQ(settled(softwareEnvProvider).state, SoftwareEnvironmentState::loginRequired);
}

} // namespace
} // namespace tolvane
