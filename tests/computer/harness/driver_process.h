#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "node_agent_side.h"

namespace computer::testing {

// Where the built programs are (TOLVANE_TEST_BIN_DIR, else beside the test).
std::string binDir();

// A driver program started with pipe(2) pipes (or, to test the refusal, socket pairs) on its
// standard input and output; its standard error is the test's, or the file `errorLog`.
class DriverProcess {
public:
    enum class Wiring { Pipes, SocketPairs };

    DriverProcess(const std::string& program, const std::vector<std::string>& args = {}, Wiring wiring = Wiring::Pipes,
        const std::string& errorLog = {});
    ~DriverProcess();

    NodeAgentSide& agent() { return *agent_; }
    // The exit status, or -1 when the program had to be killed after `timeout`.
    int wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    pid_t pid_ = -1;
    std::unique_ptr<NodeAgentSide> agent_;
};

} // namespace computer::testing
