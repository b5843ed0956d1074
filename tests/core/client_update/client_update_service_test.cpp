/*
 * Runs the update service against a fake updater program in a sandbox, with a node agent that
 * records its calls. A test scripts what the fake prints, reads or returns for a command, awaits
 * the service, and compares the results with the recorded command lines. A script key may name a
 * command alone or a command with its component, as in check:updater; the plain key answers for
 * components without their own. Timeouts follow the fake clock while the processes run in real
 * time.
 */
#include "core/client_update/client_update_service.h"
#include "core/client_update/node_update_failure.h"
#include "core/client_update/settle.h"
#include "core/utils/app_errors.h"
#include "coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"
#include "update_sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

namespace tolvane::testing {
namespace {

using nlohmann::json;


// Builds the updater's answer to a check. The component name has to be the one asked for, and a
// test passes another to provoke the failure.
json checkResult(bool available, const std::string& component, const std::string& version)
{
    // The extra braces around the component make a JSON array with one object in it, not a bare
    // object.
    return {{"available", available},
            {"manifest", {{"release_id", "r2"}, {"components", {{{"name", component}, {"version", version}}}}}},
            {"artifact", nullptr}};
}

// Gives a script of two steps: print the value, then exit with the code. An exit code of 1 after
// valid JSON lets a test show that the output of a failed run is not used.
json printing(const json& value, int exitCode = 0)
{
    return {{{"out", value.dump(2) + "\n"}}, {{"exit", exitCode}}};
}

// The service has to take 1.2.0 out of this line; the tests then expect it as the updater's
// current version.
const json kVersion = {{{"out", "Brivanta Updater v1.2.0\n"}}};

// The service is declared last because its initializer uses the sandbox and the node agent, which
// must exist by then. The fake updater is put in place by the constructor, before a test can start
// a command.
class ClientUpdateServiceTest : public ::testing::Test {
protected:
    ClientUpdateServiceTest() { sandbox.installFakeUpdater(); }

    // Awaits the task and returns the message of the AppError it threw, or an empty string when it
    // ended well. Other exceptions are not caught here, so they fail the test.
    template <typename T>
    QString failureOf(QCoro::Task<T> task)
    {
        try {
            waitForTask(std::move(task));
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }

    ScopedFakeClock clock;
    UpdateSandbox sandbox;
    std::shared_ptr<RecordingNodeAgent> control = std::make_shared<RecordingNodeAgent>();
    ClientUpdateService service{sandbox.paths(), control, sandbox.options()};
};

TEST_F(ClientUpdateServiceTest, BuildsTheThirteenOnlineArguments)
{
    const QString components = sandbox.path(QStringLiteral("data/components"));
    // The command and six option pairs make 13 arguments. The hand-over test below skips exactly
    // these with mid(13), so a new option here moves its expectation too.
    EXPECT_EQ(service.onlineArguments(QStringLiteral("check"), ClientComponent::nodeAgent, QStringLiteral("1.0.0")),
              (QStringList{"check", "--base-url", "https://releases.test/releases", "--channel", "stable", "--component",
                           "node_agent", "--current-version", "1.0.0", "--install-root", components + "/update/node_agent",
                           "--target-path", components + "/node_agent/runtime"}));
    // The node agent is replaced in its runtime subfolder, the updater directly in its own folder.
    EXPECT_EQ(service.onlineArguments(QStringLiteral("apply"), ClientComponent::updater, QStringLiteral("1.2.0")).last(),
              components + "/updater");
}

TEST_F(ClientUpdateServiceTest, ChecksOnlyTheUpdaterWhileItIsOutOfDate)
{
    sandbox.script({{"version", kVersion}, {"check:updater", printing(checkResult(true, "updater", "1.3.0"))}});
    const QList<ComponentUpdateCheckPtr> checks = waitForTask(service.checkAll());
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0]->component, ClientComponent::updater);
    EXPECT_EQ(checks[0]->currentVersion, QStringLiteral("1.2.0"));
    EXPECT_EQ(checks[0]->version, QStringLiteral("1.3.0"));
    // Two calls, version and check:updater: an available updater update ends the round before the
    // other components are asked.
    EXPECT_EQ(sandbox.calls().size(), 2);
}

TEST_F(ClientUpdateServiceTest, ChecksTheUiWithItsOwnVersionAndTheNodeAgentWithTheInstalledOne)
{
    sandbox.script({{"version", kVersion},
                    {"status", printing({{"product_version", "2.0.0"}})},
                    {"check:updater", printing(checkResult(false, "updater", "1.2.0"))},
                    {"check:velaro", printing(checkResult(true, "velaro", "1.1.0"))},
                    {"check:node_agent", printing(checkResult(true, "node_agent", "2.1.0"))}});
    const QList<ComponentUpdateCheckPtr> checks = waitForTask(service.checkAll());
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[0]->component, ClientComponent::velaro);
    // This version does not come from the script: it is the client's own, while the node agent's
    // 2.0.0 below is read from the status answer.
    EXPECT_EQ(checks[0]->currentVersion, QStringLiteral("1.0.11"));
    EXPECT_EQ(checks[1]->component, ClientComponent::nodeAgent);
    EXPECT_EQ(checks[1]->currentVersion, QStringLiteral("2.0.0"));
    QStringList commands;
    for (const QStringList& call : sandbox.calls()) {
        // Shortens a call to its command plus the component if it names one, such as check:velaro,
        // so that the order of the whole round can be compared as one list.
        commands << call.first() + (call.contains("--component") ? ":" + call[call.indexOf("--component") + 1] : "");
    }
    // The order matters: status and the two other checks follow only once the updater is known to
    // be current.
    EXPECT_EQ(commands, (QStringList{"version", "check:updater", "status", "check:velaro", "check:node_agent"}));
}

TEST_F(ClientUpdateServiceTest, ReportsCheckFailures)
{
    // Lets the last case get past the updater, so that the wrong name "other" is met in a later
    // component's check.
    const json updaterOk = printing(checkResult(false, "updater", "1.2.0"));
    // The cases fail at different points: unreadable version text, good version text with exit
    // code 1, a failed check, an array where an object is due, and a component that was not asked
    // for. The updater's own "boom" does not appear in the message.
    const struct {
        json script;
        const char* failure;
    } cases[] = {
        {{{"version", {{{"out", "something else\n"}}}}}, "无法读取更新器版本"},
        {{{"version", {{{"out", "Brivanta Updater v1.2.0\n"}}, {{"exit", 1}}}}}, "无法读取更新器版本"},
        {{{"version", kVersion}, {"check", {{{"err", "boom\n"}}, {{"exit", 1}}}}}, "更新检查失败"},
        {{{"version", kVersion}, {"check", printing(json::array())}}, "updater 返回格式无效"},
        {{{"version", kVersion}, {"check:updater", updaterOk}, {"check", printing(checkResult(true, "other", "1"))}},
         "updater 返回字段无效"},
    };
    for (const auto& c : cases) {
        sandbox.script(c.script);
        EXPECT_EQ(failureOf(service.checkAll()), QString::fromUtf8(c.failure)) << c.script.dump();
    }

    ClientUpdateServiceOptions disabled = sandbox.options();
    // An address of blanks counts as none. checkAll() then throws instead of returning an empty
    // list, which would look like being up to date.
    disabled.config.releaseBaseUrl = QStringLiteral("  ");
    ClientUpdateService off(sandbox.paths(), control, disabled);
    EXPECT_FALSE(off.isEnabled());
    EXPECT_EQ(failureOf(off.checkAll()), QStringLiteral("当前构建未配置更新地址"));
}

TEST_F(ClientUpdateServiceTest, GivesUpOnAHungCheckAfterTenMinutes)
{
    // The fake sleeps for 3 s of real time, far less than ten minutes, so the expected timeout can
    // only come from the fake clock.
    sandbox.script({{"check", {{{"sleepMs", 3000}}}}});
    std::exception_ptr failure;
    bool finished = false;
    // The lambda needs a name: its coroutine reaches the captures through the lambda object, which
    // must live until the task ends. settle() turns the thrown failure into a value that can be
    // kept for later.
    auto watch = [&]() -> QCoro::Task<void> {
        auto checking = settle(service.check(ClientComponent::nodeAgent, QStringLiteral("1.0.0")));
        failure = (co_await std::move(checking)).error;
        finished = true;
    };
    auto task = watch();
    // The check must have started before this jump, since a timeout set afterwards would count its
    // ten minutes from the new time.
    clock.advance(std::chrono::milliseconds(std::chrono::minutes(10)).count());
    QElapsedTimer realTime;
    realTime.start();
    // Ending the process takes real events, which the fake clock does not deliver. The limit of 5
    // s makes a task that never ends fail the test instead of hanging it.
    while (!finished && realTime.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(finished);
    EXPECT_THROW(std::rethrow_exception(failure), BoundedProcessTimeout);
}

TEST_F(ClientUpdateServiceTest, InstalledVersionFallsBackToTheProductVersion)
{
    // Blanks are ignored only when judging whether a version is there: " 2.0.0 " comes back with
    // its spaces, while "   " falls back. A good answer with exit code 1 falls back as well.
    const struct {
        json status;
        const char* version;
    } cases[] = {
        {printing({{"product_version", " 2.0.0 "}}), " 2.0.0 "},
        {printing({{"product_version", "   "}}), "1.0.11"},
        {printing(json::object()), "1.0.11"},
        {printing({{"product_version", "2.0.0"}}, 1), "1.0.11"},
        {{{"out", "not json"}}, "1.0.11"},
    };
    for (const auto& c : cases) {
        sandbox.script({{"status", c.status}});
        EXPECT_EQ(waitForTask(service.installedVersion()), QString::fromUtf8(c.version)) << c.status.dump();
    }

    QFile::remove(sandbox.updaterPath());
    const int runs = sandbox.calls().size();
    EXPECT_FALSE(waitForTask(service.isReady()));
    EXPECT_EQ(waitForTask(service.installedVersion()), QStringLiteral("1.0.11"));
    // With the updater gone no process is started at all, so the number of recorded calls does not
    // move.
    EXPECT_EQ(sandbox.calls().size(), runs);
}

TEST_F(ClientUpdateServiceTest, NodeAgentInstallationStopsAppliesAndRestartsOnce)
{
    sandbox.script({{"status", printing({{"product_version", "2.0.0"}})},
                    {"apply", {{{"err", R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":1,"total":2})"
                                        "\n"}}}}});
    QList<UpdateStage> stages;
    const auto onProgress = [&stages](const UpdateProgress& p) { stages << p.stage; };
    // Both are started before either is awaited. The second joins the running installation, which
    // is why there is one stop, one start and one set of stages below.
    auto first = service.applyNodeAgent(onProgress);
    auto second = service.applyNodeAgent(onProgress);
    waitForTask(std::move(first));
    waitForTask(std::move(second));

    EXPECT_EQ(control->calls, (QStringList{"stop", "start"}));
    // Only the middle stage comes from the updater's progress line on stderr; the service itself
    // reports the stopping and the restarting around it.
    EXPECT_EQ(stages, (QList<UpdateStage>{UpdateStage::stopping, UpdateStage::downloading, UpdateStage::restarting}));
    const QList<QStringList> calls = sandbox.calls();
    ASSERT_EQ(calls.size(), 2);
    // The call before this one is status, whose 2.0.0 becomes the current version of the apply
    // command.
    EXPECT_EQ(calls[1], service.onlineArguments(QStringLiteral("apply"), ClientComponent::nodeAgent, "2.0.0")
                            << QStringLiteral("--progress-json"));
}

TEST_F(ClientUpdateServiceTest, NodeAgentInstallationFailureIsClassified)
{
    // The installation and the restart after it both fail. The diagnostic id still names the
    // applying step, and the failed restart shows only in recoveryFailed().
    sandbox.script({{"apply", {{{"exit", 1}}}}});
    control->failStart = true;
    try {
        waitForTask(service.applyNodeAgent([](const UpdateProgress&) {}));
        FAIL() << "no failure";
    } catch (const NodeUpdateFailure& failure) {
        EXPECT_EQ(failure.diagnosticId(), QStringLiteral("BV-2022"));
        EXPECT_TRUE(failure.recoveryFailed());
    }
    EXPECT_EQ(control->calls, (QStringList{"stop", "start"}));
}

TEST_F(ClientUpdateServiceTest, UiInstallationHandsOverAndExits)
{
    bool exited = false;
    ClientUpdateServiceOptions options = sandbox.options();
    // Records the exit in a flag, since really ending the process would end the test run with it.
    options.exitProcess = [&exited] { exited = true; };
    ClientUpdateService ui(sandbox.paths(), control, options);

    sandbox.script({{"apply", {{{"out", "UPDATER_HANDOFF_NO_UPDATE_V1\n"}}}}});
    // Without an update there is no hand-over and the client goes on. The second run shows that
    // the first leaves nothing behind that blocks another try.
    waitForTask(ui.applyVelaroAndExit([](const UpdateProgress&) {}));
    waitForTask(ui.applyVelaroAndExit([](const UpdateProgress&) {}));
    EXPECT_FALSE(exited);
    EXPECT_EQ(sandbox.calls().size(), 2);

    const QString answer = sandbox.path(QStringLiteral("answer"));
    // After announcing that it is ready, the fake reads one line and stores it in the answer file,
    // where the test can see the client's confirmation.
    sandbox.script({{"apply", {{{"out", "UPDATER_HANDOFF_READY_V1\n"}}, {{"readLine", answer.toStdString()}}}}});
    waitForTask(ui.applyVelaroAndExit([](const UpdateProgress&) {}));
    EXPECT_TRUE(exited);
    // The fake writes the file in its own process, possibly after the exit callback has run, so
    // the test has to wait for it.
    ASSERT_TRUE(waitForFile(answer));
    EXPECT_EQ(readFile(answer), QByteArray("UPDATER_HANDOFF_EXIT_V1\n"));
    EXPECT_EQ(sandbox.calls().last().mid(13), (QStringList{"--wait-pid", "4242", "--relaunch", "--handoff-stdio",
                                                          "--progress-json"}));

    QFile::remove(sandbox.updaterPath());
    EXPECT_EQ(failureOf(ui.applyVelaroAndExit([](const UpdateProgress&) {})), QStringLiteral("更新器运行副本不存在"));
}

TEST_F(ClientUpdateServiceTest, AHandOverTheUpdaterNeverReadKeepsTheClientRunning)
{
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
    // Ignored, the write fails with an error that the service can report. The setting lasts for
    // the rest of the process.
    std::signal(SIGPIPE, SIG_IGN);  // as the app does
    bool exited = false;
    ClientUpdateServiceOptions options = sandbox.options();
    options.exitProcess = [&exited] { exited = true; };
    ClientUpdateService ui(sandbox.paths(), control, options);
    // The order counts: input is closed before the ready line, so the confirmation finds no
    // reader. The sleep keeps the updater running meanwhile.
    sandbox.script({{"apply", {{{"closeIn", true}}, {{"out", "UPDATER_HANDOFF_READY_V1\n"}}, {{"sleepMs", 3000}}}}});
    EXPECT_EQ(failureOf(ui.applyVelaroAndExit([](const UpdateProgress&) {})), QStringLiteral("更新器未收到交接确认"));
    EXPECT_FALSE(exited);
}

class UpdaterSelfUpdateTest : public ClientUpdateServiceTest {
protected:
    // Lists the folders of temporary updater copies. A missing parent folder gives an empty list
    // too.
    QStringList executorFolders() const
    {
        return QDir(sandbox.path(QStringLiteral("data/components/update/updater")))
            .entryList({QStringLiteral("executor-*")}, QDir::Dirs);
    }
};

TEST_F(UpdaterSelfUpdateTest, RunsAVerifiedCopyThatReconcilesAndInstalls)
{
    sandbox.script({{"version", kVersion}});
    waitForTask(service.applyUpdater([](const UpdateProgress&) {}));
    const QList<QStringList> calls = sandbox.calls();
    // The calls are version, init and apply; the version read by the first is used in the
    // arguments of the other two.
    ASSERT_EQ(calls.size(), 3);
    const QString root = sandbox.path(QStringLiteral("data/components/update/updater"));
    EXPECT_EQ(calls[1], (QStringList{"init", "--reconcile", "--install-root", root, "--target-path",
                                     sandbox.path(QStringLiteral("data/components/updater")), "--release-id",
                                     "installed-1.2.0", "--product-version", "1.2.0", "--activation-mode",
                                     "replace_target", "--rollback-policy", "allowed"}));
    EXPECT_EQ(calls[2], service.onlineArguments(QStringLiteral("apply"), ClientComponent::updater, "1.2.0")
                            << QStringLiteral("--progress-json"));
    EXPECT_TRUE(executorFolders().isEmpty());
}

TEST_F(UpdaterSelfUpdateTest, CleansUpAfterFailuresAndRefusesALink)
{
    sandbox.script({{"version", kVersion}, {"init", {{{"exit", 1}}}}});
    EXPECT_EQ(failureOf(service.applyUpdater([](const UpdateProgress&) {})), QStringLiteral("更新器安装状态初始化失败"));
    EXPECT_TRUE(executorFolders().isEmpty());

    const QString real = sandbox.path(QStringLiteral("real-updater"));
    QFile::rename(sandbox.updaterPath(), real);
    // The link leads to the working updater, so nothing but its being a link can cause the
    // refusal.
    QFile::link(real, sandbox.updaterPath());
    EXPECT_EQ(failureOf(service.applyUpdater([](const UpdateProgress&) {})), QStringLiteral("更新器不是普通文件"));
    // Holds both when the folder was never made and when it exists without a leftover copy.
    EXPECT_FALSE(QDir(sandbox.path(QStringLiteral("data/components/update/updater"))).exists() &&
                 !executorFolders().isEmpty());
}

}  // namespace
}  // namespace tolvane::testing
