/*
 * Runs a program with pipes on its three standard streams and collects its output and how it
 * ended. A thread drains stderr from the start while the caller takes stdout through readLine and
 * wait, so a child that writes much to stderr does not stall. wait ends the life cycle: it reaps
 * the child, joins the thread and closes the pipes, and the destructor does the same after a kill
 * if nobody waited.
 */
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace updater::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, bool closedStderr)
{
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps stray pipe ends out of executed programs; an inherited write end would hold
    // off end of file. The copies dup2 makes lack the flag and survive execve.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe");
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // An inherited entry gives way to one in `env`: "PATH=/bin" is dropped when `env` has the
        // key "PATH".
        if (!env.count(entry.substr(0, entry.find('='))))
            envText.push_back(entry);
    }
    for (const auto& [k, v] : env)
        envText.push_back(k + "=" + v);
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These point into argvText and envText, which must not change until execve. All is built
    // before fork, since allocating in the child of a threaded process could deadlock.
    std::vector<char*> argv, envp;
    for (auto& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    // execve does not search PATH. If it fails, the child ends with exit code 127.
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (closedStderr) {
        ::close(err_);
        // Tells the reader thread to finish at once and wait not to close the descriptor again.
        err_ = -1;
    }
    errReader_ = std::thread([this] {
        if (err_ < 0)
            return;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(err_, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                errText_.append(buf, static_cast<size_t>(n));
    });
}

ChildProcess::~ChildProcess()
{
    // The reader thread must be joined before it is destroyed, and killing first keeps wait from
    // blocking on a running child.
    if (!waited_) {
        kill();
        wait();
    }
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto limit = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The line keeps its newline: from "a\nb" this returns "a\n" and leaves "b" for the next
        // call.
        if (auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
            std::string line = outBuffer_.substr(0, nl + 1);
            outBuffer_.erase(0, nl + 1);
            return line;
        }
        // Recomputed on each pass, so output arriving in pieces does not extend the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        outBuffer_.append(buf, static_cast<size_t>(n));
    }
}

void ChildProcess::writeStdin(const std::string& text)
{
    if (in_ >= 0)
        [[maybe_unused]] auto n = ::write(in_, text.data(), text.size());
}

void ChildProcess::kill()
{
    // Once reaped, the process id may belong to another process.
    if (!waited_)
        ::kill(pid_, SIGKILL);
}

void ChildProcess::closeStdin()
{
    if (in_ >= 0)
        ::close(in_);
    in_ = -1;
}

RunResult ChildProcess::wait()
{
    RunResult result;
    char buf[4096];
    ssize_t n;
    // Stdout is drained before waitpid, as a child blocked on a full pipe would never exit. A
    // child that reads its input to the end needs closeStdin before wait.
    while ((n = ::read(out_, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            outBuffer_.append(buf, static_cast<size_t>(n));
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Joining first makes errText_ complete and free of concurrent writes when it is copied.
    errReader_.join();
    closeStdin();
    ::close(out_);
    if (err_ >= 0)
        ::close(err_);
    waited_ = true;
    // Lines already taken by readLine are not in here.
    result.out = outBuffer_;
    result.err = errText_;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, const std::string& input, bool closedStderr)
{
    ChildProcess child(program, args, env, closedStderr);
    if (!input.empty())
        child.writeStdin(input);
    child.closeStdin();
    return child.wait();
}

} // namespace updater::testing
