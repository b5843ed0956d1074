/*
 * Runs real child processes, mostly shell scripts, through runBoundedProcess and checks results,
 * limits, failures and timeouts. runShell blocks until the run ends and suits tests that should
 * not reach their deadline. FakeTimeRun serves the deadline itself: the test sets up a fake clock,
 * starts the run, waits in real time until the child has reached a known state, and only then
 * moves the clock. Scripts write process ids to files so that a test can tell whether a process
 * still exists.
 */
#include "core/process/bounded_process.h"
#include "core/process/process_errors.h"

#include "fake_clock/drive_task.h"
#include "testing/coro/wait_for_task.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

using namespace std::chrono_literals;
using tolvane::BoundedProcessOptions;
using tolvane::BoundedProcessTimeout;
using tolvane::ProcessResult;

namespace {

// Blocks until the run has ended. A failed run leaves this call as an exception, which the tests
// for limits and bad output catch.
ProcessResult runShell(const QString& script, BoundedProcessOptions options = {.timeout = 5s})
{
    return tolvane::testing::waitForTask(
        tolvane::runBoundedProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, options));
}

// A shell command racing its deadline in fake time: the child runs in real time, the test moves
// the clock.
class FakeTimeRun {
public:
    // Starts the child without waiting for it; the result or error lands in m_outcome. The tests
    // create their fake clock before this object, so that the deadline is counted in fake time.
    FakeTimeRun(const QString& script, std::chrono::milliseconds timeout)
    {
        tolvane::detail::recordOutcome(
            tolvane::runBoundedProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, {.timeout = timeout}),
            m_outcome);
    }

    // The shell creates the file before it writes the pid: wait for the whole line.
    bool waitForPidFile(const QString& path) const
    {
        return waitReal([&path] {
            QFile file(path);
            // The closing newline proves that the line is complete. Without it, a half-written
            // 1234 could be read as 12, a different process.
            return file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n') && readPid(path) > 0;
        });
    }
    // The child whose pid the file holds has been waited for: gone, not even a zombie.
    bool waitForReaped(const QString& pidFile) const
    {
        const pid_t pid = readPid(pidFile);
        // Signal 0 sends nothing and only asks whether the process exists. A zombie still exists,
        // so ESRCH comes only after its parent has waited for it. The check for a positive pid
        // matters because 0 would address the caller's own process group.
        return pid > 0 && waitReal([pid] { return ::kill(pid, 0) != 0 && errno == ESRCH; });
    }
    // The child whose pid the file holds exists and has not ended (a zombie has ended).
    static bool isRunning(const QString& pidFile)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(readPid(pidFile)));
        if (!stat.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QByteArray line = stat.readAll();
        // The name in parentheses may itself contain spaces or a closing parenthesis, so the last
        // one is searched for. In "42 (sleep) S 1" it is at index 9 and the state letter at 11.
        const qsizetype afterName = line.lastIndexOf(')');
        return afterName > 0 && line.size() > afterName + 2 && line.at(afterName + 2) != 'Z';
    }
    bool settled() const
    {
        // Handles what is already pending and does not wait for more, so a false here means the
        // run is unfinished at the current fake time.
        tolvane::detail::processPendingEvents();
        return m_outcome->done;
    }
    ProcessResult result() const
    {
        EXPECT_TRUE(waitReal([this] { return m_outcome->done; }));
        if (m_outcome->error) {
            // Rethrown in the test's own call, so that a test can catch a failed run by its type.
            std::rethrow_exception(m_outcome->error);
        }
        return *m_outcome->value;
    }

private:
    static pid_t readPid(const QString& pidFile)
    {
        QFile file(pidFile);
        // Gives 0 when the file is missing or holds no number; callers treat that as no pid yet.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    // Waits for real work of the child; the bound only keeps a broken run from hanging.
    template <typename Predicate>
    static bool waitReal(Predicate done)
    {
        constexpr qint64 kBoundMs = 30'000;
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < kBoundMs) {
            // The runner makes progress through the event loop, so events must be served between
            // two checks.
            tolvane::detail::waitForRealEvents(5);
        }
        // Asked again after the loop, so a condition that came true in the last round still
        // counts. The predicate must therefore bear repeated calls.
        return done();
    }

    std::shared_ptr<tolvane::detail::DrivenOutcome<ProcessResult>> m_outcome =
        std::make_shared<tolvane::detail::DrivenOutcome<ProcessResult>>();
};

}  // namespace

TEST(BoundedProcess, CollectsExitCodeAndBothStreams)
{
    // A nonzero exit is an ordinary result, not an error. The accented letter takes two bytes and
    // shows that output is decoded as UTF-8.
    const ProcessResult result = runShell(QStringLiteral("printf 'héllo'; printf err >&2; exit 3"));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.standardOutput, QStringLiteral("héllo"));
    EXPECT_EQ(result.standardError, QStringLiteral("err"));
    EXPECT_GT(result.pid, 0);
}

TEST(BoundedProcess, WritesStandardInputOrClosesItAtOnce)
{
    BoundedProcessOptions withInput{.timeout = 5s, .standardInput = QStringLiteral("piped 文本")};
    // cat ends only at end of input, so this also shows that the pipe is closed once the text has
    // been written.
    EXPECT_EQ(runShell(QStringLiteral("cat"), withInput).standardOutput, QStringLiteral("piped 文本"));
    // Without input the child sees end of input immediately instead of hanging until the deadline.
    EXPECT_EQ(runShell(QStringLiteral("cat; echo done")).standardOutput, QStringLiteral("done\n"));
}

TEST(BoundedProcess, AChildThatReadsNoInputIsNoFailure)
{
    // More than a pipe holds, so the rest is written after the child has gone.
    const auto script = [](int exitCode) { return QStringLiteral("exit %1").arg(exitCode); };
    const QString input(1024 * 1024, QLatin1Char('x'));
    // Under the default action, writing to a pipe with no reader kills the process, so the runner
    // has to prevent that itself for this test to survive.
    std::signal(SIGPIPE, SIG_DFL);   // as in a process that does not ignore it
    for (const int exitCode : {0, 3}) {
        const ProcessResult result = runShell(script(exitCode), {.timeout = 5s, .standardInput = input});
        EXPECT_EQ(result.exitCode, exitCode);
    }
}

TEST(BoundedProcess, ReadsLargeOutputToTheEnd)
{
    // tr turns each zero byte into one letter, so the character count equals the byte count. The
    // output is far larger than a pipe holds and has to be drained while the child runs.
    const ProcessResult result = runShell(QStringLiteral("head -c 8000000 /dev/zero | tr '\\0' a"));
    EXPECT_EQ(result.standardOutput.size(), 8000000);
}

TEST(BoundedProcess, RunsInTheExecutablesFolderByDefault)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("where.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // pwd -P prints the path with symbolic links resolved, hence the comparison with the canonical
    // path of the folder.
    file.write("#!/bin/sh\npwd -P\n");
    // Closing flushes the script to disk before it is run.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const ProcessResult result = tolvane::testing::waitForTask(tolvane::runBoundedProcess(script, {}, {.timeout = 5s}));
    EXPECT_EQ(result.standardOutput.trimmed(), QDir(folder.path()).canonicalPath());
}

TEST(BoundedProcess, EndlessOutputFailsAtTheLimitAndStopsTheChild)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("child.pid"));
    // The first round floods standard output, the second standard error; the message must name the
    // stream that hit the limit.
    for (const char* redirect : {"", ">&2"}) {
        SCOPED_TRACE(redirect);
        try {
            // exec keeps the shell's process id, so the pid in the file is that of the flooding
            // yes. The long deadline leaves the output limit as what ends the run.
            runShell(QStringLiteral("echo $$ > '%1'; exec yes %2").arg(pidFile, QLatin1String(redirect)),
                     {.timeout = 60s});
            FAIL() << "expected the output limit";
        } catch (const tolvane::ProcessOutputLimitError& error) {
            EXPECT_NE(std::string(error.what()).find(redirect[0] ? "standard error" : "standard output"),
                      std::string::npos)
                << error.what();
        }
        // There is no waiting here: once the error has reached the caller, the child must already
        // be gone.
        QFile file(pidFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Stopped and reaped by the runner.
        EXPECT_EQ(::kill(file.readAll().trimmed().toInt(), 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }
}

TEST(BoundedProcess, InvalidUtf8IsAFormatErrorNotATimeout)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The octal escapes are the bytes FF and FE, which never occur in UTF-8.
    EXPECT_THROW(runShell(QStringLiteral("printf '\\377\\376'")), tolvane::ProcessOutputFormatError);
    // The default deadline is 5 seconds, so finishing within 4 shows that the failure did not come
    // from it.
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
    const QString shellPidFile = folder.filePath(QStringLiteral("shell.pid"));
    tolvane::ScopedFakeClock clock;
    // $$ is the shell and $! the background sleep. The sleep inherits both output streams, so they
    // stay open after the shell has exited with 0.
    FakeTimeRun run(
        QStringLiteral("echo $$ > '%1'; sleep 30 & echo $! > '%2'; exit 0")
            .arg(shellPidFile, pidFile),
        300ms);
    ASSERT_TRUE(run.waitForPidFile(pidFile));
    // The shell's exit has been seen once it has been reaped; the grandchild keeps the output
    // open regardless.
    ASSERT_TRUE(run.waitForReaped(shellPidFile));
    // The fake clock has not moved, so the run is held up only by the open streams.
    EXPECT_FALSE(run.settled());
    clock.advance(300);
    try {
        run.result();
        FAIL() << "expected a timeout";
    } catch (const BoundedProcessTimeout& timeout) {
        EXPECT_EQ(timeout.exitCode(), 0);
        // The arguments match no known operation, which gives the general label. The exit code is
        // known although neither output stream reached its end, and input was closed at once
        // because none was given.
        EXPECT_EQ(timeout.diagnostic(), QStringLiteral("operation=component_command exit_code=0 stdout_closed=false "
                                                       "stderr_closed=false stdin_closed=true"));
        EXPECT_EQ(timeout.message(), QStringLiteral("本地管理命令超时"));
        EXPECT_EQ(timeout.duration(), 300ms);
    }
    // Ends the sleep, which could otherwise outlive the test by up to 30 seconds.
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ::kill(file.readAll().trimmed().toInt(), SIGKILL);
}

TEST(BoundedProcess, ChildIgnoringTerminationIsKilledAfterTheGrace)
{
    QTemporaryDir folder;
    const QString ready = folder.filePath(QStringLiteral("ready"));
    tolvane::ScopedFakeClock clock;
    // An ignored signal stays ignored across exec, so the sleep ignores it too. The file is
    // written after the trap, so once it is there the signal can no longer end the child.
    FakeTimeRun run(QStringLiteral("trap '' TERM; echo $$ > '%1'; exec sleep 30").arg(ready), 100ms);
    ASSERT_TRUE(run.waitForPidFile(ready));
    clock.advance(100);
    // SIGTERM is ignored: the caller still waits through the grace, and the child still runs.
    EXPECT_FALSE(run.settled());
    // The deadline passed at 100 and the grace lasts 2000 ms: at 2099 the run is still open, and
    // the next millisecond ends it.
    clock.advance(1999);
    EXPECT_FALSE(run.settled());
    EXPECT_TRUE(run.isRunning(ready));
    clock.advance(1);
    EXPECT_THROW(run.result(), BoundedProcessTimeout);
    EXPECT_TRUE(run.waitForReaped(ready));
}

TEST(BoundedProcess, OperationLabelsComeFromTheArgumentsAlone)
{
    // The whole argument list must match: one extra word turns service_status into the general
    // label, and so does an empty list.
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
