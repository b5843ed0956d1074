// The fake-node-agent demo executable serves the sample machine to the environment services.

#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/connection/transport/local_client_channel.h"
#include "features/environment/gpu/data/services/gpu_grpc_service.h"
#include "features/environment/os/data/services/os_grpc_service.h"
#include "features/environment/software/data/services/software_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_environment/sample_environment.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QFile>
#include <optional>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Runs the agent as a real child process and reaches it as a client would: start it on a fresh
// home, read the credentials it left there, open a channel to its port, then ask the services one
// call at a time.
TEST(EnvironmentDemo, TheSampleMachineIsServed)
{
    // Declared before the agent, so the directory is removed after the agent object has been
    // destroyed.
    QTemporaryDir home;
    test::FakeNodeAgentProcess agent(home.path());
    ASSERT_TRUE(agent.start());
    // The file is opened right after start() returns, without polling, so the agent must have
    // written its credentials by then.
    QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    test::SettableChannelProvider channels;
    channels.channel = std::make_shared<LocalClientChannel>(
        LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());

    const OsGrpcService os(channels);
    EXPECT_EQ(testing::waitForTask(os.getOsEnvironment()).os(), "linux");
    const GpuGrpcService gpu(channels);
    EXPECT_EQ(testing::waitForTask(gpu.getGpuEnvironment()).gpus_size(), 1);
    const SoftwareGrpcService software(channels);
    const auto detected = testing::waitForTask(software.getSoftwareEnvironment());
    EXPECT_EQ(detected.total_count(), 9);
    // Planning by component name needs no earlier detection result to be passed in; the name alone
    // is the request.
    const auto plan = testing::waitForTask(software.getSoftwareInstallPlan({QStringLiteral("mermaid-cli")}));
    EXPECT_TRUE(plan.success());
    // The same registry type is asked twice and just the flag differs: false asks the official
    // registry, which must fail, and true the mirror, which must answer.
    const auto official = testing::waitForTask(software.checkSoftwareRegistry({brivanta::facade::environment::SOFTWARE_REGISTRY_TYPE_NPM}, false));
    EXPECT_TRUE(official.has_failure()) << "the sample's official registry is out of reach";
    const auto mirror = testing::waitForTask(software.checkSoftwareRegistry({brivanta::facade::environment::SOFTWARE_REGISTRY_TYPE_NPM}, true));
    EXPECT_FALSE(mirror.has_failure());
    // The client side lets go of its channel before the process is stopped.
    channels.channel.reset();
    agent.stop();
}

// The status bar shows the machine's load from the resource-usage stream: the demo's samples carry
// the memory in use of the machine whose 32 GB the home page and the memory page show.
TEST(EnvironmentDemo, TheStatusBarSamplesDescribeTheSameMachine)
{
    QTemporaryDir home;
    test::FakeNodeAgentProcess agent(home.path());
    ASSERT_TRUE(agent.start());
    QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    test::SettableChannelProvider channels;
    channels.channel = std::make_shared<LocalClientChannel>(
        LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());

    const SystemInfoGrpcService systemInfo(channels);
    std::optional<SystemInfo> sample;
    // The callback writes into `sample` by reference, so `sample` is declared before the watch and
    // outlives it.
    auto watch = systemInfo.watchResourceUsage([&](const SystemInfo& info) { sample = info; }, {});
    // The stream delivers while events are pumped. This has to be an ASSERT, because the lines
    // below dereference the optional.
    ASSERT_TRUE(test::pumpUntil([&] { return sample.has_value(); }));
    // The expected figures come from the sample built in this process, while the streamed ones
    // come from the agent's process; both must describe one machine.
    const auto memory = test::sampleMemoryEnvironment();
    EXPECT_EQ(sample->memoryUsed, memory.used_bytes());
    EXPECT_DOUBLE_EQ(sample->memoryPercent, memory.usage_percent());
    EXPECT_LT(sample->memoryUsed, testing::waitForTask(systemInfo.getReadinessSummary()).memory_total_bytes());
    EXPECT_EQ(sample->memoryUsedFormatted(), QStringLiteral("24.0 GB"));
    EXPECT_GT(sample->processMemory, 0);
    EXPECT_NE(sample->processMemoryFormatted(), QStringLiteral("0 B"));
    EXPECT_GT(sample->cpuPercent, 0);
    // Teardown runs from the consumer back to the source: the watch ends first, then the channel
    // is released, then the process stops.
    watch.reset();
    channels.channel.reset();
    agent.stop();
}

} // namespace
} // namespace tolvane
