#pragma once

#include <memory>

#include "brivanta/computer/driver/host.pb.h"
#include "runtime/computer/driver/host/capture_factory.h"
#include "runtime/computer/driver/host/config.h"
#include "runtime/computer/session/session.h"

namespace computer::host {

namespace frames = brivanta::computer::driver;

// The failure class of an operation's error; only this number crosses the pipes.
frames::Failure classify(const Error& err);

// The state of one serve: the bound configuration, the session views and the opened session.
class Server {
public:
    Server(const Config& cfg, EventLoop::Post spawn);

    // Performs one request that is bound, in sequence and (for request 1) proven; fills the
    // response's payload and failure. Returns true when the session ends after this response.
    bool dispatch(const Context& ctx, const frames::Request& request, frames::Response& response);

    session::Control& control() { return control_; }

private:
    bool bound() const { return !info_.id.empty(); }
    bool open(const Context& ctx, frames::Response& response);
    bool observe(const Context& ctx, const frames::Observe& request, frames::Response& response);
    bool act(const Context& ctx, const frames::Request& request, frames::Response& response);

    const Config& cfg_;
    std::shared_ptr<CaptureFactory> capture_;
    session::Control control_;
    session::Executor executor_;
    session::Info info_;
};

} // namespace computer::host
