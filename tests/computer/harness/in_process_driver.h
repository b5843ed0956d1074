#pragma once

#include <memory>
#include <thread>

#include "node_agent_side.h"
#include "runtime/computer/driver/host/config.h"
#include "runtime/computer/support/context.h"

namespace computer::testing {

// The driver's loop on a thread of this process, over real pipes, with the factory the test
// chooses (the simulated desktop with scripted faults).
class InProcessDriver {
public:
    explicit InProcessDriver(std::shared_ptr<driver::Factory> factory, host::ServeOptions options = {});
    ~InProcessDriver();

    NodeAgentSide& agent() { return *agent_; }
    // Ends the root context, as SIGTERM does in the program.
    void interrupt() { root_.cancel(); }
    // Waits for the loop to return and gives its result.
    Error finish();

private:
    CancelableContext root_;
    std::unique_ptr<NodeAgentSide> agent_;
    std::thread thread_;
    Error result_;
    bool joined_ = false;
};

} // namespace computer::testing
