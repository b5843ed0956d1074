#pragma once

#include <memory>
#include <utility>

#include "runtime/computer/session/types.h"
#include "runtime/computer/support/event_loop.h"

namespace computer::session {

class Core;
struct Grant;

// Grants, ownership and shutdown.
class Control {
public:
    explicit Control(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    Error enable(const Scope& scope, const driver::Target& target, const Limits& limits);
    Error disable(const Context& ctx, const Scope& scope);
    Result<Info> setOwner(const Context& ctx, const Scope& scope, const std::string& id, Owner owner);
    void revoke();
    Error close(const Context& ctx);

private:
    std::shared_ptr<Core> core_;
};

// Opening sessions and working in them. Agent actions only: the owner is always Agent.
class Executor {
public:
    explicit Executor(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    Result<Info> open(const Context& ctx, const Scope& scope, const driver::Target& target);
    Result<action::Observation> observe(const Context& ctx, const Scope& scope, const std::string& id,
        const driver::ObserveRequest& request);
    driver::ExecuteResult execute(const Context& ctx, const Scope& scope, const std::string& id,
        const action::Action& action);
    Error releaseInput(const Context& ctx, const Scope& scope, const std::string& id);

private:
    std::shared_ptr<Core> core_;
};

struct Views {
    Control control;
    Executor executor;
};

// A new core with the factory that opens environments. `spawn` runs the background clean-up of
// ended grants; the program passes its loop so that environments are reached on one thread.
Views create(std::shared_ptr<driver::Factory> factory, EventLoop::Post spawn);

} // namespace computer::session
