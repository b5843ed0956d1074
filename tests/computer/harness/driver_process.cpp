/*
 * Starts a driver program as a child process with its standard input and output joined to a
 * NodeAgentSide, and collects its exit status. The constructor makes both channels, forks and
 * keeps the far ends; wait polls for the exit and reaps the child. A pid_ above zero marks a child
 * not yet reaped, which tells the destructor whether there is still one to end.
 */
#include "driver_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <thread>

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace computer::testing {

std::string binDir()
{
    if (const char* dir = std::getenv("TOLVANE_TEST_BIN_DIR"))
        return dir;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminating zero, so the length comes from n; /a/b/test then gives /a/b.
    std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.rfind('/'));
}

DriverProcess::DriverProcess(
    const std::string& program, const std::vector<std::string>& args, Wiring wiring, const std::string& errorLog)
{
    // Writing to a driver that has already ended must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int toDriver[2];
    int fromDriver[2];
    const bool ok = wiring == Wiring::Pipes
        ? ::pipe2(toDriver, O_CLOEXEC) == 0 && ::pipe2(fromDriver, O_CLOEXEC) == 0
        : ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, toDriver) == 0
            && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fromDriver) == 0;
    if (!ok)
        throw std::runtime_error("cannot make the driver's pipes");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    // The copies made by dup2 lose the close-on-exec flag while the original ends keep it, so the
    // program does not hold the write end of its own input and can see that input end.
    if (pid_ == 0) {
        ::dup2(toDriver[0], STDIN_FILENO);
        ::dup2(fromDriver[1], STDOUT_FILENO);
        if (!errorLog.empty()) {
            const int log = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (log >= 0)
                ::dup2(log, STDERR_FILENO);
        }
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(program.c_str(), raw.data());
        ::_exit(127);
    }
    ::close(toDriver[0]);
    ::close(fromDriver[1]);
    agent_ = std::make_unique<NodeAgentSide>(toDriver[1], fromDriver[0]);
}

DriverProcess::~DriverProcess()
{
    // A zero timeout polls once and kills a child that is still running.
    if (pid_ > 0)
        wait(std::chrono::milliseconds(0));
}

int DriverProcess::wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return -1;
    const auto until = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_)
            break;
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    // A child that died from a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace computer::testing
