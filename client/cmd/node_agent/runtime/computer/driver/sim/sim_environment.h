#pragma once

#include <memory>
#include <mutex>

#include "runtime/computer/driver/sim/sim_desktop.h"

namespace computer::sim {

// One opened target of the simulated desktop. Like a real environment it keeps its own current
// observation and revision, refuses stale actions, and lets go of every held button when an
// action ends, on release and on close.
class SimEnvironment : public driver::Environment {
public:
    explicit SimEnvironment(std::shared_ptr<SimDesktop> desktop) : desktop_(std::move(desktop)) {}

    driver::Capabilities capabilities() const override;
    Error close(const Context& ctx) override;
    driver::ExecuteResult execute(const Context& ctx, const action::Action& action) override;
    Result<action::Observation> observe(const Context& ctx, const driver::ObserveRequest& request) override;
    Error releaseInput(const Context& ctx) override;

private:
    Result<action::Outcome> perform(const Context& ctx, const action::Action& action);
    Result<action::Outcome> pointer(const Context& ctx, const action::Action& action, const action::Pointer& p,
        bool holdUntilDone);

    std::shared_ptr<SimDesktop> desktop_;
    std::mutex mu_;
    bool closed_ = false;
    std::string observation_;
    uint64_t revision_ = 0;
};

// Opens simulated targets: driver name "sim", target "application:" followed by any name.
class SimFactory : public driver::Factory {
public:
    explicit SimFactory(std::shared_ptr<SimDesktop> desktop) : desktop_(std::move(desktop)) {}
    Result<std::shared_ptr<driver::Environment>> open(const Context& ctx, const driver::OpenRequest& request) override;

private:
    std::shared_ptr<SimDesktop> desktop_;
};

} // namespace computer::sim
