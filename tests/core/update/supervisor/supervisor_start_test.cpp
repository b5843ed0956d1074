/*
 * Checks how the supervisor brings the node agent up: as a service, as a detached process when the
 * service fails or is switched off, and once for callers that overlap. Each test arranges the
 * starting state through the fixture, runs a start, then compares the command log, the pid files
 * and the requested readiness timeouts. The timeout tells the paths apart: 30 seconds after a
 * clean service install, 60 seconds in the other cases tested here.
 */
#include "supervisor_fixture.h"

#include "core/utils/app_errors.h"

using namespace std::chrono_literals;

namespace tolvane::testing {

namespace {

using SupervisorStart = SupervisorFixture;

QString installCommand(const ComponentPaths& paths)
{
    return QStringLiteral("service install --executable ") + paths.nodeAgentPath();
}

}  // namespace

TEST_F(SupervisorStart, FreshInstallationInstallsTheServiceAndWaitsThirtySeconds)
{
    run(supervisor().ensureStarted());

    EXPECT_EQ(commandLog().mid(0, 2), QStringList({"service status", installCommand(componentPaths())}));
    // The filter matches substrings, so this counts every logged line that mentions the service:
    // the status query and the install, with no later command.
    EXPECT_EQ(commandLog().filter(QStringLiteral("service")).size(), 2);
    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>{30s});
    EXPECT_GT(servicePid(), 0);
    EXPECT_EQ(recordedPid(), servicePid());
    EXPECT_FALSE(supervisor().hasStartInFlight());
}

TEST_F(SupervisorStart, RunningServiceIsLeftAloneAndOnlyAwaited)
{
    run(supervisor().ensureStarted());
    const qint64 pid = servicePid();
    // Both the log and the list of waits still hold the first start's entries (its 30s wait among
    // them) and must be emptied for the second call to be judged alone.
    clearCommandLog();
    readinessWaits.clear();

    run(supervisor().startIfNeeded());

    EXPECT_EQ(recordedPid(), pid);
    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>{60s});
    EXPECT_FALSE(commandLog().join(' ').contains(QStringLiteral("install")));
}

TEST_F(SupervisorStart, LeftoverProcessIsStoppedBeforeTheServiceComesUp)
{
    const qint64 leftover = startLeftoverAgent();
    clearCommandLog();

    run(supervisor().startIfNeeded());

    EXPECT_TRUE(waitUntilGone(leftover));
    // The order matters: the old process is stopped and its status asked again before any install,
    // so two agents do not compete for one record.
    EXPECT_EQ(commandLog().mid(0, 4),
              QStringList({"process status", "service status", "process stop", "process status"}));
    EXPECT_TRUE(commandLog().contains(installCommand(componentPaths())));
    EXPECT_EQ(recordedPid(), servicePid());
    EXPECT_NE(recordedPid(), leftover);
}

TEST_F(SupervisorStart, ServiceThatFailsToInstallButRunsGetsTheLongerWait)
{
    // The install command reports failure although the service does come up. The supervisor must
    // go by the running service, not by the exit result, and must not start a process beside it.
    setFault(QStringLiteral("service-install"), QStringLiteral("fail-after-effect once"));

    run(supervisor().startIfNeeded());

    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>{60s});
    EXPECT_EQ(recordedPid(), servicePid());
}

TEST_F(SupervisorStart, FailedServiceFallsBackToADetachedProcess)
{
    setFault(QStringLiteral("service-install"), QStringLiteral("fail"));

    run(supervisor().startIfNeeded());

    // With no service pid, the live process behind the record can only be the detached fallback.
    EXPECT_EQ(servicePid(), 0);
    EXPECT_GT(recordedPid(), 0);
    EXPECT_TRUE(isProcessAlive(recordedPid()));
    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>{60s});
}

TEST_F(SupervisorStart, ProcessModeNeverTouchesTheService)
{
    setProcessMode(true);

    run(supervisor().ensureStarted());

    EXPECT_GT(recordedPid(), 0);
    // Even a status query would show up here, so process mode has to be settled before the service
    // is asked anything.
    EXPECT_TRUE(commandLog().filter(QStringLiteral("service")).isEmpty()) << commandLog().join('|').toStdString();
    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>{60s});
}

TEST_F(SupervisorStart, ConcurrentCallersShareOneStartAndItsFailure)
{
    // The shipped copy is there but the installed one is not, and the fixture's preparation step
    // copies nothing, so the start has to fail.
    removeInstalledAgent();
    shipFakeAgent();
    auto first = supervisor().ensureStarted();
    auto second = supervisor().ensureStarted();
    // True before either task is awaited: calling ensureStarted already begins the work.
    EXPECT_TRUE(supervisor().hasStartInFlight());

    // Both callers must receive the failure. ADD_FAILURE, unlike FAIL, does not leave the test, so
    // the second task is still checked when the first one wrongly succeeds.
    for (auto* task : {&first, &second}) {
        try {
            run(std::move(*task));
            ADD_FAILURE() << "expected the start to fail";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Node Agent 运行副本不存在"));
        }
    }
    EXPECT_FALSE(supervisor().hasStartInFlight());
}

TEST_F(SupervisorStart, ConcurrentCallersShareOneSuccessfulStart)
{
    auto first = supervisor().ensureStarted();
    auto second = supervisor().ensureStarted();
    run(std::move(first));
    run(std::move(second));

    // Two callers but one install and one readiness wait: the second joined the first start
    // instead of repeating it.
    EXPECT_EQ(commandLog().filter(QStringLiteral("install")).size(), 1);
    EXPECT_EQ(readinessWaits.size(), 1u);
}

}  // namespace tolvane::testing
