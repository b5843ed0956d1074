#include "supervisor_fixture.h"

#include "core/process/bounded_process.h"
#include "core/process/process_errors.h"
#include "core/update/process/node_process_control.h"
#include "core/update/process/process_record_file.h"
#include "core/utils/app_errors.h"
#include "fake_clock/drive_task.h"

#include <QElapsedTimer>

#include <functional>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace tolvane::testing {

namespace {

using SupervisorFaults = SupervisorFixture;

struct Outcome {
    std::optional<NodeAgentBackgroundServiceStatus> status;
    QString error;  // the failure's message, empty on success
};

Outcome statusOutcome(NodeAgentSupervisor& supervisor, bool requireKnown)
{
    try {
        return {waitForTask(supervisor.backgroundServiceStatus(requireKnown)), {}};
    } catch (const AppError& error) {
        return {std::nullopt, error.message()};
    } catch (const ProcessOutputFormatError&) {
        return {std::nullopt, QStringLiteral("ProcessOutputFormatError")};
    }
}

// The children of this process, running or ended but not yet waited for.
std::vector<qint64> childProcesses()
{
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    std::vector<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces, so fields count from its end.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self) {
            children.push_back(pid);
        }
    }
    return children;
}

// Runs a task against real children in fake time. Fake timers due within `shortStepMs` (polls)
// fire as soon as they are next; longer ones (command deadlines) only once `hanging` holds: the
// fake hangs on purpose and whatever it did before (exiting, closing streams) has been seen.
template <typename T>
T driveThroughHang(FakeClock& clock, QCoro::Task<T> task, const std::function<bool()>& hanging,
                   qint64 shortStepMs = 0)
{
    auto outcome = std::make_shared<detail::DrivenOutcome<T>>();
    detail::recordOutcome(std::move(task), outcome);
    QElapsedTimer realWait;
    realWait.start();
    while (!outcome->done && realWait.elapsed() < 30'000) {
        detail::waitForRealEvents(10);
        const std::optional<qint64> next = clock.nextDueInMs();
        if (next && (*next <= shortStepMs || (hanging && hanging()))) {
            clock.advance(*next);
        }
    }
    if (!outcome->done) {
        throw std::runtime_error("the task did not finish");
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

}  // namespace

TEST_F(SupervisorFaults, ServiceStatusRepliesAreCheckedStrictly)
{
    struct Case {
        const char* fault;
        bool requireKnown;
        QString error;
    };
    const Case cases[] = {
        {"bad-fields", true, QStringLiteral("node_agent service status 字段无效")},
        {"bad-fields", false, {}},
        {"not-object", true, QStringLiteral("后台服务状态格式无效")},
        {"not-object", false, {}},
        {"oversized", true, QStringLiteral("后台服务状态格式无效")},
        {"fail", true, QStringLiteral("node_agent service status 失败: fake service status failed")},
        {"fail", false, {}},
        {"invalid-utf8", false, QStringLiteral("ProcessOutputFormatError")},
    };
    for (const Case& entry : cases) {
        setFault(QStringLiteral("service-status"), QLatin1String(entry.fault));
        const Outcome outcome = statusOutcome(supervisor(), entry.requireKnown);
        EXPECT_EQ(outcome.status, std::nullopt) << entry.fault;
        EXPECT_EQ(outcome.error, entry.error) << entry.fault << " requireKnown=" << entry.requireKnown;
    }
    setFault(QStringLiteral("service-status"), QStringLiteral("none"));
    EXPECT_EQ(statusOutcome(supervisor(), true).status, NodeAgentBackgroundServiceStatus({false, false}));
}

TEST_F(SupervisorFaults, ProcessStatusMustAnswerForTheRecordedProcess)
{
    const qint64 pid = startLeftoverAgent();
    const NodeProcessControl control(componentPaths().nodeAgentPath());
    const NodeProcessRecord record = *readProcessRecordFile(componentPaths().nodeAgentProcessFile());
    EXPECT_TRUE(run(control.isAlive(record)));

    const std::pair<const char*, QString> cases[] = {
        {"wrong-instance", QStringLiteral("Node Agent 进程状态未匹配本次请求")},
        {"wrong-pid", QStringLiteral("Node Agent 进程状态未匹配本次请求")},
        {"not-object", QStringLiteral("Node Agent 进程状态未匹配本次请求")},
        {"fail", QStringLiteral("Node Agent 原生进程核验失败: fake process status failed")},
    };
    for (const auto& [fault, message] : cases) {
        setFault(QStringLiteral("process-status"), QLatin1String(fault));
        try {
            run(supervisor().startIfNeeded());
            ADD_FAILURE() << fault;
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), message) << fault;
        }
    }
    // Nothing was stopped on a reply about another process.
    EXPECT_TRUE(isProcessAlive(pid));
    EXPECT_TRUE(commandLog().filter(QStringLiteral("stop")).isEmpty());
}

TEST_F(SupervisorFaults, StopThatFailsIsReported)
{
    startLeftoverAgent();
    setFault(QStringLiteral("process-stop"), QStringLiteral("fail"));
    try {
        run(supervisor().stop());
        FAIL() << "expected the stop to fail";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Node Agent 原生停止失败: fake process stop failed"));
    }
}

TEST_F(SupervisorFaults, HangingStatusCommandIsKilledAtTheDeadline)
{
    ScopedFakeClock clock;
    const QString marker = path(QStringLiteral("fake_node_agent/hanging"));
    setFault(QStringLiteral("service-status"), QStringLiteral("hang"));

    // Not required: a hang means no status.
    // The command writes its pid into the marker, then hangs: nothing more is to be seen while it
    // runs, and once it has been told to end its end is awaited in real time.
    const auto hanging = [&marker] {
        const qint64 pid = readFakePid(marker);
        return pid > 0 && isProcessAlive(pid);
    };
    EXPECT_EQ(driveThroughHang(clock, supervisor().backgroundServiceStatus(false), hanging), std::nullopt);
    EXPECT_EQ(clock.nowMs(), 10'000);

    QFile::remove(marker);
    try {
        driveThroughHang(clock, supervisor().backgroundServiceStatus(true), hanging);
        FAIL() << "expected a timeout";
    } catch (const BoundedProcessTimeout& timeout) {
        EXPECT_EQ(timeout.diagnostic(), QStringLiteral("operation=service_status exit_code=null stdout_closed=false "
                                                       "stderr_closed=false stdin_closed=true"));
    }
}

TEST_F(SupervisorFaults, GrandchildHoldingTheOutputTimesOutWithTheExitSeen)
{
    ScopedFakeClock clock;
    const qint64 pid = startLeftoverAgent();
    const NodeProcessRecord record = *readProcessRecordFile(componentPaths().nodeAgentProcessFile());
    setFault(QStringLiteral("process-status"), QStringLiteral("grandchild"));
    const NodeProcessControl control(componentPaths().nodeAgentPath());
    try {
        // Hanging once the command has ended and been waited for: only the agent is a child then.
        const QString grandchild = path(QStringLiteral("fake_node_agent/grandchild.pid"));
        const auto hanging = [&] {
            return QFile::exists(grandchild) && childProcesses() == std::vector<qint64>{pid};
        };
        driveThroughHang(clock, control.isAlive(record), hanging);
        FAIL() << "expected a timeout";
    } catch (const BoundedProcessTimeout& timeout) {
        EXPECT_EQ(timeout.diagnostic(), QStringLiteral("operation=process_status exit_code=0 stdout_closed=false "
                                                       "stderr_closed=false stdin_closed=true"));
    }
    EXPECT_TRUE(isProcessAlive(pid));
}

TEST_F(SupervisorFaults, StoppedProcessThatNeverEndsTimesOut)
{
    const qint64 pid = startLeftoverAgent();
    ScopedFakeClock clock;
    // The stop request is taken but nothing ends: the wait gives up after 30 s of fake time.
    setFault(QStringLiteral("process-stop"), QStringLiteral("ignore"));
    try {
        driveThroughHang(clock, supervisor().stop(), {}, NodeAgentSupervisor::kExitPollInterval.count());
        FAIL() << "expected the wait for the exit to time out";
    } catch (const TimeoutError& timeout) {
        EXPECT_STREQ(timeout.what(), "等待 Node Agent 退出超时");
        EXPECT_EQ(timeout.timeoutMs(), 30'000);
    }
    EXPECT_TRUE(isProcessAlive(pid));
}

TEST_F(SupervisorFaults, PidFileMustBeASmallRegularFile)
{
    const qint64 pid = startLeftoverAgent();
    const QString pidFile = componentPaths().nodeAgentProcessFile();
    ASSERT_TRUE(readProcessRecordFile(pidFile));

    const QString elsewhere = path(QStringLiteral("record.json"));
    ASSERT_TRUE(QFile::rename(pidFile, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, pidFile));
    EXPECT_EQ(readProcessRecordFile(pidFile), std::nullopt);

    QFile::remove(pidFile);
    QFile big(pidFile);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(8193, ' '));
    big.close();
    EXPECT_EQ(readProcessRecordFile(pidFile), std::nullopt);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace tolvane::testing
