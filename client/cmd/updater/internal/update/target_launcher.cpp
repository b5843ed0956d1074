/*
 * Starts an installed application again and waits for given processes to end. For a launch, the
 * path is first resolved and kept inside the install target, then handed to posix_spawn with a
 * clean set of descriptors and signals. A whole bundle goes through the system opener, whose exit
 * status is collected; a single program is started in its own session and left running. The
 * waiting part shares no state with the launch and polls process ids until they are gone or time
 * runs out.
 */
#include "internal/update/paths.h"
#include "internal/update/service.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace updater {

namespace {

// The program that opens a whole application bundle. The macOS opener where it exists; on other
// systems the desktop's opener stands in for it.
#ifdef __APPLE__
constexpr const char* kOpener = "/usr/bin/open";
#else
constexpr const char* kOpener = "/usr/bin/xdg-open";
#endif

// Holds the two posix_spawn objects for one child, so it has to stay alive until the spawn call
// returns.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup(const std::string& workdir, short flags)
    {
        posix_spawn_file_actions_init(&actions);
        // Descriptors 0 to 2 are opened on /dev/null, so the child does not hold on to the
        // updater's terminal or pipes.
        for (int fd = 0; fd < 3; ++fd)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        if (!workdir.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
        posix_spawnattr_init(&attr);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        // Ignored and blocked signals would otherwise pass through exec into the application. Both
        // settings count only with the matching flags given below.
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

Error launchError(const std::string& cause)
{
    return wrap("重启应用", Error(cause));
}

} // namespace

bool filepathHasPrefix(const std::string& path, const std::string& root)
{
    // Going by the relative path matters: a comparison of leading characters would take /opt/app2
    // for something inside /opt/app.
    auto rel = relativePath(root, path);
    return rel.ok() && !escapesRelative(rel.value());
}

Result<std::string> launchTargetPath(const std::string& target, const std::string& launchPath)
{
    const std::string cleanTarget = cleanPath(target);
    const std::string cleanLaunch = cleanPath(launchPath);
    if (cleanLaunch == ".")
        return cleanTarget;
    const std::string joined = joinPath(cleanTarget, cleanLaunch);
    if (escapesRelative(cleanLaunch) || !filepathHasPrefix(joined, cleanTarget))
        return Error("重启程序路径越出安装目标");
    return joined;
}

Status launchInstalledTarget(const std::string& target, const std::string& launchPath)
{
    auto resolved = launchTargetPath(target, launchPath);
    if (!resolved.ok())
        return resolved.error();
    const std::string& path = resolved.value();
    pid_t pid = 0;
    if (launchPath == ".") {
        SpawnSetup setup({}, 0);
        std::string opener = kOpener, arg = path;
        char* argv[] = {opener.data(), arg.data(), nullptr};
        // posix_spawn returns the error number instead of setting errno, hence strerror(rc).
        if (int rc = ::posix_spawn(&pid, kOpener, &setup.actions, &setup.attr, argv, environ))
            return launchError(std::string("fork/exec ") + kOpener + ": " + std::strerror(rc));
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return launchError(WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                 : std::string("signal: killed"));
        return {};
    }
    // Started in its own session and not waited for: the application outlives the updater.
    SpawnSetup setup(parentDir(path), POSIX_SPAWN_SETSID);
    // argv needs writable char pointers, which the const path cannot give.
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    if (int rc = ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv, environ))
        return launchError("fork/exec " + program + ": " + std::strerror(rc));
    return {};
}

Status waitForProcesses(const Deadline& deadline, const std::vector<long>& pids, Clock::duration timeout)
{
    if (pids.empty())
        return {};
    if (timeout <= Clock::duration::zero())
        timeout = std::chrono::seconds(120);
    const auto limit = deadline.within(timeout);
    // Skipped below, because a wait for the updater itself could not end while it is waiting. Ids
    // of zero or less are skipped too, since kill() reads them as process groups.
    const long self = static_cast<long>(::getpid());
    while (true) {
        bool anyAlive = false;
        for (long pid : pids) {
            if (pid <= 0 || pid == self)
                continue;
            auto alive = processAlive(pid);
            if (!alive.ok())
                return wrap("检查进程 " + std::to_string(pid), alive.error());
            // One living process is enough to need another round, so the rest are not asked.
            if (alive.value()) {
                anyAlive = true;
                break;
            }
        }
        if (!anyAlive)
            return {};
        const auto next = Clock::now() + std::chrono::milliseconds(250);
        // With less than 250 ms left, sleeps just up to the limit, then reports an expired
        // deadline separately from a used-up timeout.
        if (next > limit) {
            std::this_thread::sleep_until(limit);
            if (deadline.expired())
                return deadlineExceeded();
            return Error("等待应用进程退出超时");
        }
        std::this_thread::sleep_until(next);
    }
}

} // namespace updater
