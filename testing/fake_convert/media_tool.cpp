#include "testing/fake_convert/media_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace tolvane::test {

namespace {

// Appends what the pipe holds now; false once the writer has closed it.
bool readAvailable(int pipe, std::string& into)
{
    char chunk[4096];
    while (true) {
        const ssize_t got = read(pipe, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, std::size_t(got));
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

}  // namespace

MediaToolRun runMediaTool(const char* program, const std::vector<std::string>& arguments, std::chrono::seconds limit)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Close-on-exec, so that a tool started at the same time from another call does not hold
    // this one's pipe open.
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipe[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(pipe[1]);
    MediaToolRun run;
    if (spawned != 0) {
        close(pipe[0]);
        return run;
    }
    run.started = true;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool open = true;
    int status = 0;
    while (true) {
        if (open)
            open = readAvailable(pipe[0], run.output);
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            readAvailable(pipe[0], run.output);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (done < 0)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        // Woken by output or after a short while, to look at the child again; the agent idles
        // in its wait for signals otherwise.
        pollfd ready{pipe[0], POLLIN, 0};
        poll(&ready, open ? 1 : 0, 20);
    }
    close(pipe[0]);
    return run;
}

}  // namespace tolvane::test
