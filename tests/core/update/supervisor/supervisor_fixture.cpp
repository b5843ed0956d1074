/*
 * Builds the throwaway world the supervisor tests run in: a temporary home directory, a real
 * executable standing in for the node agent, and a supervisor whose waiting and preparation steps
 * are replaced. Tests and spawned processes talk through files under that home: fault files steer
 * the fake's commands, while its command log and pid files tell what happened. The constructor
 * sets the environment before anything is spawned, and the destructor kills leftover processes
 * before the directory goes away. Helpers that wait keep the Qt event loop turning and give up
 * after a fixed time.
 */
#include "supervisor_fixture.h"

#include "core/update/process/process_record_file.h"
#include "testing/fake_node_agent_management/fake_process_record.h"

#include "core/process/child_process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tolvane::testing {

namespace {

QString fakeAgentExecutable()
{
    return qEnvironmentVariable("TOLVANE_TEST_BIN_DIR") + QStringLiteral("/fake-node-agent-management");
}

// An ASSERT that fails here returns from this helper alone, so the test is marked failed but its
// caller carries on.
void copyExecutable(const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite, so a second install over the same path would fail without
    // this removal.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(fakeAgentExecutable(), to)) << to.toStdString();
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
}

// Runs a nested event loop instead of sleeping, so timers and process notifications are still
// delivered while a test waits.
void spinRealEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ready once the recorded process answers alive and the port file exists; a timeout otherwise.
QCoro::Task<void> recordAndPortReady(const ComponentPaths& paths, NodeProcessRecordReader readRecord,
                                     NodeProcessLivenessTest isAlive, std::chrono::milliseconds timeout)
{
    // A timeout of zero puts the deadline at now: the loop is skipped and TimeoutError is thrown
    // without one look at the record.
    const qint64 deadline = clock().nowMs() + timeout.count();
    const QString portFile = paths.nodeAgentPortFile();
    while (clock().nowMs() < deadline) {
        const auto record = co_await readRecord();
        // The liveness test comes last because it is asked about a record that must exist first. A
        // record left by a dead process does not count as ready, even with a port file beside it.
        if (record && QFile::exists(portFile) && co_await isAlive(*record)) {
            co_return;
        }
        co_await delay(20);
    }
    throw TimeoutError(timeout.count());
}

}  // namespace

// Text that is not a number also gives 0, since toLongLong answers 0 when it cannot convert.
// Callers can therefore treat 0 as "no process".
qint64 readFakePid(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll().trimmed().toLongLong() : 0;
}

bool isProcessAlive(qint64 pid)
{
    return isFakeProcessAlive(pid);
}

// The old value is saved in the initializer list, before the body overwrites the variable. The
// supervisor is the last member declared, so it is destroyed first, while the home and the wait
// list its callback uses still exist.
SupervisorFixture::SupervisorFixture() : m_previousHome(qgetenv("BRIVANTA_HOME"))
{
    qputenv("BRIVANTA_HOME", QFile::encodeName(m_home.path()));
    NodeAgentSupervisor::Options options;
    options.waitForReadiness = [this](const ComponentPaths& paths, NodeProcessRecordReader readRecord,
                                      NodeProcessLivenessTest isAlive, std::chrono::milliseconds timeout) {
        // Noted before the wait begins, so a wait that later times out is listed too.
        readinessWaits.push_back(timeout);
        return recordAndPortReady(paths, std::move(readRecord), std::move(isAlive), timeout);
    };
    // Preparation does nothing here: whether an installed or a shipped copy exists is decided by
    // the test's own calls.
    options.prepareComponents = []() -> QCoro::Task<void> { co_return; };
    m_supervisor = std::make_unique<NodeAgentSupervisor>(componentPaths(), std::move(options));
    installFakeAgent();
}

SupervisorFixture::~SupervisorFixture()
{
    // The pid files must be read in the destructor's body, because the temporary directory is
    // removed with the members afterwards.
    const qint64 grandchild = readFakePid(path(QStringLiteral("fake_node_agent/grandchild.pid")));
    for (const qint64 pid : {recordedPid(), servicePid(), grandchild}) {
        // kill() with 0 would signal the test's whole process group and -1 nearly every process of
        // the user, so a missing pid must be skipped.
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    // qgetenv gives a null array for an unset variable. Testing isNull rather than isEmpty keeps
    // "unset" apart from "set to nothing" when restoring.
    if (m_previousHome.isNull()) {
        qunsetenv("BRIVANTA_HOME");
    } else {
        qputenv("BRIVANTA_HOME", m_previousHome);
    }
}

// Made anew on each call from paths below the temporary home, so tests never depend on the real
// installation's directories.
ComponentPaths SupervisorFixture::componentPaths() const
{
    return ComponentPaths({
        .resolvedExecutable = path(QStringLiteral("app/tolvane")),
        .environment = {{QStringLiteral("APPIMAGE"), path(QStringLiteral("Tolvane.AppImage"))}},
        .operatingSystem = QStringLiteral("linux"),
        .dataDirectory = path(QStringLiteral("data")),
        .runtimeDirectory = path(QStringLiteral("runtime/net.mirovex.tolvane.full")),
    });
}

void SupervisorFixture::installFakeAgent()
{
    copyExecutable(componentPaths().nodeAgentPath());
}

void SupervisorFixture::shipFakeAgent()
{
    copyExecutable(componentPaths().bundledNodeAgentPath());
}

void SupervisorFixture::removeInstalledAgent()
{
    QFile::remove(componentPaths().nodeAgentPath());
}

// The file's name is the command and its content the mode: setFault("service-install", "fail")
// writes "fail" to fake_node_agent/faults/service-install. Setting the same command again replaces
// the earlier mode.
void SupervisorFixture::setFault(const QString& command, const QString& mode)
{
    const QString file = path(QStringLiteral("fake_node_agent/faults/") + command);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(mode.toUtf8());
}

QStringList SupervisorFixture::commandLog() const
{
    QFile log(path(QStringLiteral("fake_node_agent/commands.log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    // SkipEmptyParts drops the empty piece after the last newline: "service status\nprocess
    // stop\n" gives two entries, not three.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void SupervisorFixture::clearCommandLog()
{
    QFile::remove(path(QStringLiteral("fake_node_agent/commands.log")));
}

void SupervisorFixture::setProcessMode(bool on)
{
    const QString marker = componentPaths().backgroundServiceDisabledMarker();
    if (on) {
        QDir().mkpath(QFileInfo(marker).absolutePath());
        // Opening for writing is enough to create the marker; it stays empty, and its presence
        // alone selects process mode.
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    } else {
        QFile::remove(marker);
    }
}

qint64 SupervisorFixture::recordedPid() const
{
    const auto record = readProcessRecordFile(componentPaths().nodeAgentProcessFile());
    return record ? record->pid : 0;
}

qint64 SupervisorFixture::servicePid() const
{
    return readFakePid(path(QStringLiteral("fake_node_agent/service.pid")));
}

// Waits up to five seconds for the record to name the new pid. EXPECT is used because ASSERT
// cannot return from a function with a result, so the pid is returned even when the record never
// appeared.
qint64 SupervisorFixture::startLeftoverAgent()
{
    const QString executable = componentPaths().nodeAgentPath();
    const pid_t pid = ChildProcess::startDetached(SpawnRequest{executable, {}, QFileInfo(executable).absolutePath(), {}});
    QElapsedTimer waited;
    waited.start();
    while (recordedPid() != pid && waited.elapsed() < 5000) {
        spinRealEvents(10);
    }
    EXPECT_EQ(recordedPid(), pid);
    return pid;
}

bool SupervisorFixture::waitUntilGone(qint64 pid) const
{
    QElapsedTimer waited;
    waited.start();
    while (isProcessAlive(pid) && waited.elapsed() < 5000) {
        spinRealEvents(10);
    }
    // Asked once more after the loop, so a process that ends right at the limit still counts as
    // gone.
    return !isProcessAlive(pid);
}

}  // namespace tolvane::testing
