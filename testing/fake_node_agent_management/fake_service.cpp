#include "testing/fake_node_agent_management/fake_service.h"

#include "testing/fake_node_agent_management/fake_process_record.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::testing {

namespace {

qint64 servicePid(const FakeAgentHome& home)
{
    return readFakeFile(home.servicePidFile()).toLongLong();
}

// fork, setsid, fork again: the agent belongs to nobody here and holds none of our pipes.
qint64 launchDetached(const QString& executable)
{
    int report[2];
    if (::pipe(report) != 0) {
        return 0;
    }
    const QByteArray path = QFile::encodeName(executable);
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t agent = ::fork();
        if (agent == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd) {
                ::dup2(null, fd);
            }
            ::close(report[1]);
            ::execl(path.constData(), path.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const qint64 reported = agent;
        [[maybe_unused]] const auto written = ::write(report[1], &reported, sizeof reported);
        ::_exit(0);
    }
    ::close(report[1]);
    qint64 agent = 0;
    if (intermediate < 0 || ::read(report[0], &agent, sizeof agent) != sizeof agent) {
        agent = 0;
    }
    ::close(report[0]);
    if (intermediate > 0) {
        ::waitpid(intermediate, nullptr, 0);
    }
    return agent;
}

}  // namespace

FakeServiceState fakeServiceState(const FakeAgentHome& home)
{
    return {QFile::exists(home.serviceInstalledFile()), isFakeProcessAlive(servicePid(home))};
}

bool startFakeService(const FakeAgentHome& home)
{
    if (fakeServiceState(home).running) {
        return true;
    }
    const qint64 agent = launchDetached(readFakeFile(home.serviceInstalledFile()));
    if (agent <= 0) {
        return false;
    }
    writeFakeFile(home.servicePidFile(), QByteArray::number(agent));
    return true;
}

void stopFakeService(const FakeAgentHome& home)
{
    terminateFakeProcess(servicePid(home));
    QFile::remove(home.servicePidFile());
}

void terminateFakeProcess(qint64 pid)
{
    if (!isFakeProcessAlive(pid)) {
        return;
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    for (int i = 0; i < 500 && isFakeProcessAlive(pid); ++i) {
        ::usleep(10'000);
    }
}

}  // namespace tolvane::testing
