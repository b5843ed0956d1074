// The node-agent update end to end: the client update service drives the real updater of this
// repository against a local HTTPS release server, which installs a signed node-agent release
// while the (recorded) node agent is stopped, and the node agent is started again.

#include "core/client_update/client_update_service.h"
#include "coro/wait_for_task.h"
#include "update_sandbox.h"

#include "release_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tolvane::testing {
namespace {


class NodeUpdateEndToEnd : public ::testing::Test {
protected:
    NodeUpdateEndToEnd()
    {
        qputenv("SSL_CERT_FILE", QByteArray::fromStdString(fx.tlsCaFile));
        // The installed updater trusts the release test root: the client's own command lines carry
        // no trust anchor, so a wrapper adds it to the online commands.
        const QByteArray real = QFile::encodeName(UpdateSandbox::binary(QStringLiteral("updater")));
        writeFile(sandbox.updaterPath(),
                  "#!/bin/sh\ncase \"$1\" in check|apply) exec '" + real + "' \"$@\" --root-ca-file '" +
                      QByteArray::fromStdString(fx.rootCaFile) + "' ;; esac\nexec '" + real + "' \"$@\"\n",
                  0755);
        const QString target = sandbox.paths().nodeAgentInstallTarget();
        writeFile(target + "/VERSION", "1.0.0\n");
        writeFile(target + "/bin/app", "#!/bin/sh\nexit 0\n", 0755);
        const updater::testing::RunResult init = updater::testing::runProgram(
            real.toStdString(), {"init", "--install-root", root().toStdString(), "--target-path", target.toStdString(),
                                 "--release-id", "r1", "--product-version", "1.0.0"});
        EXPECT_EQ(init.exitCode, 0) << init.err;

        updater::testing::ReleaseOptions release;
        release.component = "node_agent";
        release.version = "2.0.0";
        fx.publish(release);
    }
    ~NodeUpdateEndToEnd() override { qunsetenv("SSL_CERT_FILE"); }

    QString root() const { return sandbox.paths().updateRoot(QStringLiteral("node_agent")); }
    ClientUpdateServiceOptions options() const
    {
        ClientUpdateServiceOptions options = sandbox.options();
        options.config.releaseBaseUrl = QString::fromStdString(fx.server.baseUrl());
        return options;
    }

    updater::testing::ReleaseFixture fx;
    UpdateSandbox sandbox;
    std::shared_ptr<RecordingNodeAgent> nodeAgent = std::make_shared<RecordingNodeAgent>();
};

TEST_F(NodeUpdateEndToEnd, ChecksAppliesAndRestartsTheNodeAgent)
{
    ClientUpdateService service(sandbox.paths(), nodeAgent, options());

    const ComponentUpdateCheckPtr check = waitForTask(service.check(ClientComponent::nodeAgent, QStringLiteral("1.0.0")));
    EXPECT_TRUE(check->available);
    EXPECT_EQ(check->version, QStringLiteral("2.0.0"));

    QList<UpdateStage> stages;
    waitForTask(service.applyNodeAgent([&stages](const UpdateProgress& progress) {
        if (stages.isEmpty() || stages.last() != progress.stage) {
            stages << progress.stage;
        }
    }));

    EXPECT_EQ(nodeAgent->calls, (QStringList{"stop", "start"}));
    EXPECT_EQ(readFile(sandbox.paths().nodeAgentInstallTarget() + "/VERSION"), QByteArray("2.0.0\n"));
    EXPECT_EQ(waitForTask(service.installedVersion()), QStringLiteral("2.0.0"));
    ASSERT_FALSE(stages.isEmpty());
    EXPECT_EQ(stages.first(), UpdateStage::stopping);
    EXPECT_TRUE(stages.contains(UpdateStage::downloading));
    EXPECT_TRUE(stages.contains(UpdateStage::installing));
    EXPECT_EQ(stages.last(), UpdateStage::restarting);
}

}  // namespace
}  // namespace tolvane::testing
