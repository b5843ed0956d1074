#include "runtime/computer/driver/sim/sim_environment.h"

#include <algorithm>
#include <chrono>

#include "runtime/computer/driver/pointer_steps.h"
#include "runtime/computer/support/uuid.h"

namespace computer::sim {
namespace {

using action::Kind;
using action::Outcome;

const Error ErrElementBudget = Error::make("语义元素预算无效");
const Error ErrCaptureOutput = Error::make("截图输出无效");

constexpr int64_t MaxElementBudget = 2000;
constexpr int64_t MaxCaptureBytes = 3'145'728;

// A scripted slow call: it lasts until its context ends.
Error waitOut(const Context& ctx)
{
    while (!ctx.waitFor(std::chrono::seconds(1))) {
    }
    return ctx.err();
}

} // namespace

driver::Capabilities SimEnvironment::capabilities() const
{
    return desktop_->capabilities();
}

Result<action::Observation> SimEnvironment::observe(const Context& ctx, const driver::ObserveRequest& request)
{
    std::lock_guard lock(mu_);
    desktop_->count(SimCall::Observe);
    if (ctx.done())
        return {{}, ctx.err()};
    if (closed_)
        return {{}, driver::ErrTargetGone};
    if (request.image && !capabilities().image)
        return {{}, driver::ErrPermission};
    if (request.maxElements < 1 || request.maxElements > MaxElementBudget)
        return {{}, ErrElementBudget};
    observation_.clear();
    std::optional<SimFault> fault = desktop_->takeFault(SimCall::Observe);
    if (fault && fault->slow)
        return {{}, waitOut(ctx)};
    if (fault && fault->err)
        return {{}, fault->err};
    action::Observation o = desktop_->snapshot(request.maxElements);
    o.surfaceRevision = ++revision_;
    o.id = newUuid();
    o.capturedAt = Clock::now();
    if (request.image) {
        o.image = desktop_->picture(revision_);
        if (static_cast<int64_t>(o.image->data.size()) > std::min(request.maxImageBytes, MaxCaptureBytes))
            return {{}, ErrCaptureOutput};
    }
    if (fault && fault->tamper)
        fault->tamper(o);
    observation_ = o.id;
    return {std::move(o), {}};
}

driver::ExecuteResult SimEnvironment::execute(const Context& ctx, const action::Action& action)
{
    driver::ExecuteResult result;
    result.receipt.actionID = action.id;
    result.receipt.startedAt = Clock::now();
    const auto finish = [&](Outcome outcome, Error err) {
        result.receipt.outcome = outcome;
        result.receipt.finishedAt = Clock::now();
        result.err = std::move(err);
        if (outcome != Outcome::NotExecuted) {
            observation_.clear();
            desktop_->record(action);
        }
        return result;
    };
    if (Error err = action.validate())
        return finish(Outcome::NotExecuted, err);
    std::lock_guard lock(mu_);
    desktop_->count(SimCall::Execute);
    if (ctx.done())
        return finish(Outcome::NotExecuted, ctx.err());
    if (closed_)
        return finish(Outcome::NotExecuted, driver::ErrTargetGone);
    if (observation_.empty() || action.observationID != observation_ || action.surfaceRevision != revision_)
        return finish(Outcome::NotExecuted, driver::ErrStale);
    auto [outcome, err] = perform(ctx, action);
    return finish(outcome, err);
}

Result<Outcome> SimEnvironment::perform(const Context& ctx, const action::Action& action)
{
    std::optional<SimFault> fault = desktop_->takeFault(SimCall::Execute);
    const auto* pointerPayload = std::get_if<action::Pointer>(&action.payload);
    if (pointerPayload)
        return fault && !fault->slow ? Result<Outcome>{fault->outcome, fault->err}
                                     : pointer(ctx, action, *pointerPayload, fault && fault->slow);
    if (fault && fault->slow) {
        const Error err = waitOut(ctx);
        return {fault->outcome, err};
    }
    if (fault)
        return {fault->outcome, fault->err};
    switch (action.kind) {
    case Kind::Snapshot:
        return {Outcome::NotExecuted, driver::ErrUnsupported};
    case Kind::Wait: {
        const auto duration = std::chrono::nanoseconds(std::get<action::Delay>(action.payload).duration);
        if (ctx.waitFor(std::chrono::duration_cast<Clock::duration>(duration)))
            return {Outcome::NotExecuted, ctx.err()};
        return {Outcome::Executed, {}};
    }
    default: {
        if (Error err = desktop_->apply(action))
            return {Outcome::NotExecuted, err};
        return {Outcome::Executed, {}};
    }
    }
}

Result<Outcome> SimEnvironment::pointer(const Context& ctx, const action::Action& action, const action::Pointer& p,
    bool holdUntilDone)
{
    Result<Outcome> result{Outcome::NotExecuted, {}};
    for (const driver::PointerStep& step : driver::pointerSteps(action.kind, p)) {
        if (ctx.done()) {
            result.err = ctx.err();
            break;
        }
        result.value = Outcome::Unknown;
        if (step.phase == driver::PointerPhase::Down)
            desktop_->press(p.button);
        if (step.phase == driver::PointerPhase::Down && holdUntilDone) {
            result.err = waitOut(ctx);
            break;
        }
        if (step.phase == driver::PointerPhase::Up)
            desktop_->lift(p.button);
    }
    if (!result.err)
        result.value = Outcome::Executed;
    // Whatever happened, no button stays held once the action ends.
    desktop_->liftAll();
    return result;
}

Error SimEnvironment::releaseInput(const Context& ctx)
{
    std::lock_guard lock(mu_);
    desktop_->count(SimCall::ReleaseInput);
    if (ctx.done())
        return ctx.err();
    observation_.clear();
    if (std::optional<SimFault> fault = desktop_->takeFault(SimCall::ReleaseInput); fault && fault->err)
        return fault->err;
    desktop_->liftAll();
    return {};
}

Error SimEnvironment::close(const Context&)
{
    std::lock_guard lock(mu_);
    desktop_->count(SimCall::Close);
    if (std::optional<SimFault> fault = desktop_->takeFault(SimCall::Close); fault && fault->err)
        return fault->err;
    desktop_->liftAll();
    closed_ = true;
    observation_.clear();
    return {};
}

Result<std::shared_ptr<driver::Environment>> SimFactory::open(const Context& ctx, const driver::OpenRequest& request)
{
    desktop_->count(SimCall::Open);
    if (ctx.done())
        return {nullptr, ctx.err()};
    if (std::optional<SimFault> fault = desktop_->takeFault(SimCall::Open); fault && fault->err)
        return {nullptr, fault->err};
    if (request.target.driver != SimDriverName || !request.target.id.starts_with(SimTargetPrefix))
        return {nullptr, driver::ErrUnsupported};
    return {std::make_shared<SimEnvironment>(desktop_), {}};
}

} // namespace computer::sim
