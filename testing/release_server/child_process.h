#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace updater::testing {

struct RunResult {
    int exitCode = -1;      // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// A program started with pipes on its three standard streams; standard error is drained on a
// thread so a chatty child never blocks.
class ChildProcess {
public:
    // `closedStderr`: the reading end of standard error is closed at once, so the child's
    // writes there fail with a broken pipe.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {}, bool closedStderr = false);
    ~ChildProcess();

    int pid() const { return pid_; }
    // One line from standard output (with its newline), or nothing at end of output or time-out.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    void writeStdin(const std::string& text);
    void closeStdin();
    void kill();
    RunResult wait();

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_;
    std::string errText_;
    std::thread errReader_;
    bool waited_ = false;
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {}, const std::string& input = {},
                     bool closedStderr = false);

} // namespace updater::testing
