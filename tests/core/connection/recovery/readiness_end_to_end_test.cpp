// The readiness wait with its real probe against the fake node agent process.

#include "core/connection/security/local_readiness.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace tolvane {
namespace {

// On the system clock: the wait polls while real probes run, and a probe that fails early must be
// followed by another one rather than stall on a fake clock.
class ReadinessEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("BRIVANTA_HOME", home.path().toUtf8());
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
    }
    void TearDown() override
    {
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
    }

    ComponentPaths paths() const
    {
        const PlatformPaths folders = *AppDir::paths();
        return ComponentPaths({QStringLiteral("/usr/bin/tolvane"), {}, QStringLiteral("linux"), folders.dataDir,
            folders.runtimeDir});
    }

    // The installed node agent is the fake one.
    void install() const
    {
        const QString target = paths().nodeAgentPath();
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::link(test::FakeNodeAgentProcess::executablePath(), target));
    }

    int wait()
    {
        const auto isAlive = [](const NodeProcessRecord& record) -> QCoro::Task<bool> {
            co_return ::kill(static_cast<pid_t>(record.pid), 0) == 0;
        };
        const QString recordFile = paths().nodeAgentProcessFile();
        const auto read = [recordFile]() -> QCoro::Task<std::optional<NodeProcessRecord>> {
            QFile file(recordFile);
            if (!file.open(QIODevice::ReadOnly)) {
                co_return std::nullopt;
            }
            co_return NodeProcessRecord::decode(QString::fromUtf8(file.readAll()));
        };
        try {
            testing::waitForTask(waitForLocalReadiness(isAlive, paths(), read, std::chrono::seconds(30)));
            return 0;
        } catch (const LocalReadinessTimeout& timeout) {
            return timeout.lastCode;
        }
    }

    QTemporaryDir home;
    test::FakeNodeAgentProcess agent{home.path()};
};

TEST_F(ReadinessEndToEnd, ARunningAgentThatProvesItselfIsReady)
{
    install();
    ASSERT_TRUE(agent.start());
    EXPECT_EQ(wait(), 0);
}


} // namespace
} // namespace tolvane
