#include "core/process/bounded_process.h"
#include "core/process/process_errors.h"

#include "testing/coro/wait_for_task.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;
using tolvane::BoundedProcessOptions;
using tolvane::BoundedProcessTimeout;
using tolvane::ProcessResult;

namespace {

ProcessResult runShell(const QString& script, BoundedProcessOptions options = {.timeout = 5s})
{
    return tolvane::testing::waitForTask(
        tolvane::runBoundedProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, options));
}

}  // namespace

TEST(BoundedProcess, CollectsExitCodeAndBothStreams)
{
    const ProcessResult result = runShell(QStringLiteral("printf 'héllo'; printf err >&2; exit 3"));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.standardOutput, QStringLiteral("héllo"));
    EXPECT_EQ(result.standardError, QStringLiteral("err"));
    EXPECT_GT(result.pid, 0);
}

TEST(BoundedProcess, WritesStandardInputOrClosesItAtOnce)
{
    BoundedProcessOptions withInput{.timeout = 5s, .standardInput = QStringLiteral("piped 文本")};
    EXPECT_EQ(runShell(QStringLiteral("cat"), withInput).standardOutput, QStringLiteral("piped 文本"));
    // Without input the child sees end of input immediately instead of hanging until the deadline.
    EXPECT_EQ(runShell(QStringLiteral("cat; echo done")).standardOutput, QStringLiteral("done\n"));
}

TEST(BoundedProcess, ReadsLargeOutputToTheEnd)
{
    const ProcessResult result = runShell(QStringLiteral("head -c 8000000 /dev/zero | tr '\\0' a"));
    EXPECT_EQ(result.standardOutput.size(), 8000000);
}

TEST(BoundedProcess, RunsInTheExecutablesFolderByDefault)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("where.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\npwd -P\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const ProcessResult result = tolvane::testing::waitForTask(tolvane::runBoundedProcess(script, {}, {.timeout = 5s}));
    EXPECT_EQ(result.standardOutput.trimmed(), QDir(folder.path()).canonicalPath());
}

TEST(BoundedProcess, InvalidUtf8IsAFormatErrorNotATimeout)
{
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THROW(runShell(QStringLiteral("printf '\\377\\376'")), tolvane::ProcessOutputFormatError);
    EXPECT_LT(elapsed.elapsed(), 4000);
}

TEST(BoundedProcess, MissingExecutableFailsToStart)
{
    EXPECT_THROW(tolvane::testing::waitForTask(tolvane::runBoundedProcess(QStringLiteral("/nonexistent/node_agent"),
                                                           {QStringLiteral("service"), QStringLiteral("status")},
                                                           {.timeout = 5s})),
                 tolvane::ProcessStartError);
}

TEST(BoundedProcess, GrandchildHoldingOutputTimesOutWithTheExitCodeSeen)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("grandchild.pid"));
    try {
        runShell(QStringLiteral("sleep 30 & echo $! > '%1'; exit 0").arg(pidFile), {.timeout = 300ms});
        FAIL() << "expected a timeout";
    } catch (const BoundedProcessTimeout& timeout) {
        EXPECT_EQ(timeout.exitCode(), 0);
        EXPECT_EQ(timeout.diagnostic(), QStringLiteral("operation=component_command exit_code=0 stdout_closed=false "
                                                       "stderr_closed=false stdin_closed=true"));
        EXPECT_EQ(timeout.message(), QStringLiteral("本地管理命令超时"));
        EXPECT_EQ(timeout.duration(), 300ms);
    }
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ::kill(file.readAll().trimmed().toInt(), SIGKILL);
}

TEST(BoundedProcess, ChildIgnoringTerminationIsKilledAfterTheGrace)
{
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THROW(runShell(QStringLiteral("trap '' TERM; exec sleep 30"), {.timeout = 100ms}), BoundedProcessTimeout);
    // The timeout reaches the caller only after the 2 s grace has run out.
    EXPECT_GE(elapsed.elapsed(), 2000);
    EXPECT_LT(elapsed.elapsed(), 6000);
}

TEST(BoundedProcess, OperationLabelsComeFromTheArgumentsAlone)
{
    const std::pair<QStringList, QString> cases[] = {
        {{"service", "status"}, "service_status"},
        {{"service", "stop"}, "service_stop"},
        {{"service", "start"}, "service_start"},
        {{"process", "status"}, "process_status"},
        {{"process", "stop"}, "process_stop"},
        {{"service", "status", "extra"}, "component_command"},
        {{"connection", "credentials"}, "component_command"},
        {{}, "component_command"},
    };
    for (const auto& [arguments, label] : cases) {
        EXPECT_EQ(tolvane::boundedProcessOperation(arguments), label) << arguments.join(' ').toStdString();
    }
}
