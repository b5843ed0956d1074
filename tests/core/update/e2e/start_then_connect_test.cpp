// Start-up's "make sure the node agent runs, then connect", end to end: the supervisor installs
// the fake node agent's background service in a temp home, waits for its same-machine proof, and
// the connector then connects over mutual TLS.

#include "core/connection/recovery/node_agent_connector.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "core/update/process/node_agent_supervisor.h"
#include "core/update/wiring/production_readiness_wait.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace tolvane {
namespace {

class StartThenConnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("BRIVANTA_HOME", QFile::encodeName(home.path()));
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
        const QString installed = paths().nodeAgentPath();
        QDir().mkpath(QFileInfo(installed).absolutePath());
        ASSERT_TRUE(QFile::copy(test::FakeNodeAgentProcess::executablePath(), installed));
    }

    void TearDown() override
    {
        if (supervisor) {
            try {
                testing::waitForTask(supervisor->stop());
            } catch (...) {
                ADD_FAILURE() << "the node agent did not stop";
            }
        }
        test::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
        connector.reset();
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
    }

    ComponentPaths paths() const
    {
        return ComponentPaths({home.filePath("app/tolvane"), {}, QStringLiteral("linux"), AppDir::dataDir(),
                               AppDir::runtimeDir()});
    }

    QTemporaryDir home;
    std::unique_ptr<NodeAgentSupervisor> supervisor;
    std::unique_ptr<NodeAgentConnector> connector;
};

TEST_F(StartThenConnect, SupervisorStartsTheServiceAndTheConnectorConnects)
{
    supervisor = std::make_unique<NodeAgentSupervisor>(
        paths(), NodeAgentSupervisor::Options{waitForLocalNodeAgent, []() -> QCoro::Task<void> { co_return; }});
    testing::waitForTask(supervisor->ensureStarted());
    EXPECT_TRUE(testing::waitForTask(supervisor->isRunning()));

    NodeAgentConnector::Options options;
    const QString installed = paths().nodeAgentPath();
    options.executable = [installed] { return installed; };
    connector = std::make_unique<NodeAgentConnector>(options);
    testing::waitForTask(connector->initialize());
    EXPECT_EQ(connector->state().status, NodeAgentConnectionStatus::connected);
    EXPECT_TRUE(connector->isSameMachine());
}

}  // namespace
}  // namespace tolvane
