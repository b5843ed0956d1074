/*
 * Covers stopping the node agent, switching between service and process mode, and asking whether
 * it runs. Tests usually bring an agent up first, remember its pid, perform the switch or stop,
 * and then look at that pid, the record and the command log. Pids have to be remembered beforehand
 * because a switch replaces the process and its record. The last test drives the repair gateway,
 * which reaches the same supervisor and must see a start that is still under way.
 */
#include "supervisor_fixture.h"

#include "core/update/process/local_runtime_repair_gateway.h"
#include "core/utils/app_errors.h"

using namespace std::chrono_literals;

namespace tolvane::testing {

namespace {

using SupervisorStopAndMode = SupervisorFixture;

}  // namespace

TEST_F(SupervisorStopAndMode, ExitStopsTheNodeAgentOnlyInProcessMode)
{
    run(supervisor().ensureStarted());
    const qint64 servicePidBefore = servicePid();
    run(supervisor().stopOnClientExit());
    EXPECT_TRUE(isProcessAlive(servicePidBefore));  // the service outlives the app

    run(supervisor().setBackgroundServiceEnabled(false));
    // Read only after the switch, since the fallback process is a different one from the service
    // stopped by it.
    const qint64 processPid = recordedPid();
    ASSERT_GT(processPid, 0);
    run(supervisor().stopOnClientExit());
    EXPECT_TRUE(waitUntilGone(processPid));
}

TEST_F(SupervisorStopAndMode, StopEndsTheServiceAndReportsItsPid)
{
    run(supervisor().ensureStarted());
    const qint64 pid = recordedPid();

    EXPECT_EQ(run(supervisor().stop()), std::optional<qint64>(pid));

    // Checked without waitUntilGone: stop() may not finish until the process has really ended.
    EXPECT_FALSE(isProcessAlive(pid));
    EXPECT_TRUE(commandLog().contains(QStringLiteral("service stop")));
}

TEST_F(SupervisorStopAndMode, StopWithoutServiceOrProcessDoesNothing)
{
    EXPECT_EQ(run(supervisor().stop()), std::nullopt);
    // The whole log is compared, so one status query is allowed and a needless stop command would
    // fail the test.
    EXPECT_EQ(commandLog(), QStringList({"service status"}));
}

TEST_F(SupervisorStopAndMode, DisablingTheServiceUninstallsItAndStartsTheFallbackProcess)
{
    run(supervisor().ensureStarted());
    const qint64 servicePidBefore = servicePid();
    // Drops the 30s wait of the first start, leaving those made by the switch.
    readinessWaits.clear();

    run(supervisor().setBackgroundServiceEnabled(false));

    EXPECT_FALSE(run(supervisor().isBackgroundServiceEnabled()));
    EXPECT_FALSE(isProcessAlive(servicePidBefore));
    EXPECT_TRUE(commandLog().contains(QStringLiteral("service uninstall")));
    EXPECT_GT(recordedPid(), 0);
    EXPECT_NE(recordedPid(), servicePidBefore);
    // One switch makes two waits of 60 seconds each; a change that merges or adds a wait shows up
    // here.
    EXPECT_EQ(readinessWaits, std::vector<std::chrono::milliseconds>({60s, 60s}));
    QFile marker(componentPaths().backgroundServiceDisabledMarker());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The supervisor writes a word into the marker, while the fixture's setProcessMode leaves it
    // empty. Both forms have to read as "service off".
    EXPECT_EQ(marker.readAll(), QByteArray("disabled\n"));
}

TEST_F(SupervisorStopAndMode, EnablingTheServiceReplacesTheProcess)
{
    setProcessMode(true);
    run(supervisor().ensureStarted());
    const qint64 processPid = recordedPid();

    run(supervisor().setBackgroundServiceEnabled(true));

    EXPECT_TRUE(run(supervisor().isBackgroundServiceEnabled()));
    // As with stop(), no grace time is given: the old process must be gone by the time the switch
    // returns.
    EXPECT_FALSE(isProcessAlive(processPid));
    EXPECT_GT(servicePid(), 0);
    EXPECT_EQ(recordedPid(), servicePid());
}

// The fault is set after the first start, so it strikes during the switch. Both the mode and a
// live process are checked right after the exception, which means the way back must be complete
// before the failure reaches the caller.
TEST_F(SupervisorStopAndMode, FailedSwitchRestoresTheModeAndRaisesItsFailure)
{
    setProcessMode(true);
    run(supervisor().ensureStarted());
    // The service never starts: the switch fails and process mode comes back.
    setFault(QStringLiteral("service-install"), QStringLiteral("fail"));

    try {
        run(supervisor().setBackgroundServiceEnabled(true));
        FAIL() << "expected the switch to fail";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Node Agent 系统后台服务未进入运行状态"));
    }
    EXPECT_FALSE(run(supervisor().isBackgroundServiceEnabled()));
    EXPECT_TRUE(isProcessAlive(recordedPid()));
}

TEST_F(SupervisorStopAndMode, EmptyMarkerFileMeansProcessMode)
{
    setProcessMode(true);
    EXPECT_FALSE(run(supervisor().isBackgroundServiceEnabled()));
    setProcessMode(false);
    EXPECT_TRUE(run(supervisor().isBackgroundServiceEnabled()));
}

TEST_F(SupervisorStopAndMode, RunningCheckWithoutAnyExecutableRunsNoCommand)
{
    // Nothing was shipped either, so neither place holds an executable. The answer must then be
    // "not running" without trying to spawn one.
    removeInstalledAgent();
    EXPECT_FALSE(run(supervisor().isRunning()));
    EXPECT_TRUE(commandLog().isEmpty());
}

TEST_F(SupervisorStopAndMode, RunningCheckAsksTheRecordThenTheService)
{
    EXPECT_FALSE(run(supervisor().isRunning()));
    run(supervisor().ensureStarted());
    EXPECT_TRUE(run(supervisor().isRunning()));
}

TEST_F(SupervisorStopAndMode, RepairGatewayReportsStartingWithoutRunningACommand)
{
    bool connected = false;
    int reconnects = 0;
    // The callbacks hold references to the two locals above, which therefore have to be declared
    // before the gateway and outlive it.
    LocalRuntimeRepairGateway gateway(supervisor(), {[&] { return connected; }, [&]() -> QCoro::Task<bool> {
                                                         ++reconnects;
                                                         co_return true;
                                                     }});
    EXPECT_EQ(run(gateway.inspect()), RuntimePresence::stopped);

    // The task is kept and awaited further down; in between, the start is in flight, which is the
    // state the next inspect() has to report.
    auto starting = gateway.start();
    // Removes what the first inspect() and the beginning of the start have logged, so that the
    // empty log below speaks for the second inspect() alone.
    clearCommandLog();
    EXPECT_EQ(run(gateway.inspect()), RuntimePresence::starting);
    EXPECT_TRUE(commandLog().isEmpty());
    run(gateway.wait());
    run(std::move(starting));
    EXPECT_EQ(run(gateway.inspect()), RuntimePresence::running);

    EXPECT_TRUE(run(gateway.connect()));
    connected = true;
    EXPECT_TRUE(run(gateway.connect()));
    // The first connect() found no connection and called the reconnect callback; the second found
    // `connected` true and left it alone, so the count stays at 1.
    EXPECT_EQ(reconnects, 1);
}

}  // namespace tolvane::testing
