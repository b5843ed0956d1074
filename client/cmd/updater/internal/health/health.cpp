#include "internal/health/health.h"

#include "internal/update/paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace updater {

namespace {

constexpr size_t kMaxOutput = 1 << 20;

std::string exitText(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return std::string("signal: ") + (sig == SIGKILL ? "killed" : strsignal(sig));
    }
    return "unknown exit";
}

Error failed(const std::string& cause, const std::string& output)
{
    return Error("新版本健康检查失败: " + cause + " (" + trimBlanks(output) + ")");
}

// Collects output until end of input or the limit; true when the end was reached in time.
bool collectOutput(int fd, Clock::time_point limit, std::string& output)
{
    char buf[4096];
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc <= 0)
            continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        if (output.size() < kMaxOutput)
            output.append(buf, static_cast<size_t>(n));
    }
}

// Waits for the exit until the limit; kills the process group when it passes.
int awaitExit(pid_t pid, Clock::time_point limit, bool& killed)
{
    int status = 0;
    while (true) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return status;
        if (r < 0 && errno != EINTR)
            return status;
        if (Clock::now() >= limit) {
            killed = true;
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

Status runHealthProgram(const Deadline& deadline, const std::string& folder, const std::string& executable,
                        const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    const std::string program = joinPath(folder, executable);
    if (!pathInside(folder, program))
        return Error("健康检查程序路径越界");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return failed("pipe: " + std::string(std::strerror(errno)), "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* path = std::getenv("PATH");
    std::string pathVar = std::string("PATH=") + (path ? path : "");
    char* envp[] = {pathVar.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return failed("fork/exec " + program + ": " + std::strerror(rc), "");
    }
    const auto limit = deadline.within(timeout);
    std::string output;
    collectOutput(fds[0], limit, output);
    bool killed = false;
    const int status = awaitExit(pid, limit, killed);
    ::close(fds[0]);
    if (killed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failed(exitText(status), output);
    return {};
}

} // namespace updater
