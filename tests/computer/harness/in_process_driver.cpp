/*
 * Runs the driver's serve loop on a thread, with two pipes between it and a NodeAgentSide that the
 * test drives. The loop's error is stored in result_, which finish reads after the join, so the
 * thread's write comes first.
 */
#include "in_process_driver.h"

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/computer/driver/host/fd_stream.h"
#include "runtime/computer/driver/host/serve.h"

namespace computer::testing {

InProcessDriver::InProcessDriver(std::shared_ptr<driver::Factory> factory, host::ServeOptions options)
{
    int toDriver[2];
    int fromDriver[2];
    if (::pipe2(toDriver, O_CLOEXEC) != 0 || ::pipe2(fromDriver, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    agent_ = std::make_unique<NodeAgentSide>(toDriver[1], fromDriver[0]);
    const int in = toDriver[0];
    const int out = fromDriver[1];
    Context root = root_.ctx();
    thread_ = std::thread([this, in, out, root, factory, options] {
        host::FdStream stream(in, out, EventLoop::current());
        result_ = host::serveBootstrap(root, &stream, factory, options);
    });
}

InProcessDriver::~InProcessDriver()
{
    // The end of input lets the loop return; joining before this could wait forever.
    agent_->closeOutput();
    finish();
}

Error InProcessDriver::finish()
{
    if (!joined_) {
        thread_.join();
        joined_ = true;
    }
    return result_;
}

} // namespace computer::testing
