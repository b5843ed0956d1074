// Opening sessions and working in them: observe, execute, release input.
#include <algorithm>
#include <utility>

#include "runtime/computer/session/core.h"
#include "runtime/computer/session/observation_check.h"
#include "runtime/computer/session/operation_context.h"
#include "runtime/computer/support/uuid.h"

namespace computer::session {
namespace {

const Error ErrNoEnvironment = Error::make("驱动没有返回执行环境");
const Error ErrUnconfirmed = Error::make("驱动未确认动作执行结果");

bool usableTarget(const driver::Target& target)
{
    return !target.id.empty() && !target.driver.empty()
        && target.requiredIsolation != driver::Isolation::None;
}

bool offers(const std::vector<action::Kind>& kinds, action::Kind kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The entry keeps the observation that actions are checked against, without its picture's bytes:
// only the caller needs them, and a screen capture runs to megabytes.
void keepForPlanning(Entry& entry, action::Observation& observation)
{
    std::string picture;
    if (observation.image)
        picture.swap(observation.image->data);
    entry.last = observation;
    if (observation.image)
        observation.image->data.swap(picture);
}

} // namespace

Core::Operation Core::begin(const Context& ctx, const Scope& scope, const std::string& id)
{
    Operation op;
    auto looked = lookup(scope, id);
    if (looked.err) {
        op.err = looked.err;
        return op;
    }
    if (Error err = looked.value->op.lock(ctx)) {
        op.err = err;
        return op;
    }
    op.entry = looked.value;
    op.token.reset(&op.entry->op);
    op.err = authorized(*op.entry);
    return op;
}

Result<Info> Core::open(const Context& ctx, const Scope& scope, const driver::Target& target,
    const std::shared_ptr<Grant>& expected)
{
    if (ctx.done())
        return {{}, ctx.err()};
    if (!usableTarget(target))
        return {{}, driver::ErrUnsupported};
    auto entry = std::make_shared<Entry>();
    std::shared_ptr<Grant> grant;
    {
        std::lock_guard lock(mu_);
        auto it = grants_.find(scope);
        if (closed_ || it == grants_.end() || it->second->ctx.ctx().done()
            || (expected && expected != it->second))
            return {{}, ErrDisabled};
        grant = it->second;
        if (!(target == grant->target))
            return {{}, ErrScope};
        for (const auto& [id, e] : entries_) {
            if (e->scope == scope)
                return {{}, ErrBusy};
        }
        if (!factory_)
            return {{}, driver::ErrUnsupported};
        entry->id = newUuid();
        entry->scope = scope;
        entry->target = target;
        entry->grant = grant;
        entry->ctx = CancelableContext::withCancel(grant->ctx.ctx());
        entry->info = Info{entry->id, target.id, Owner::Agent, 1, driver::Isolation::None, false};
        entry->op.tryLock();
        entries_[entry->id] = entry;
    }
    TokenGuard guard(entry->op);
    CancelableContext sessionCtx = entry->ctx;
    auto stopWatch = ctx.afterFunc([sessionCtx] { sessionCtx.cancel(); });

    auto [env, err] = factory_->open(entry->ctx.ctx(),
        driver::OpenRequest{target, scope.spaceID, scope.threadID, entry->id, grant->deadline,
            grant->limits.maxActions});
    entry->env = env;
    if (!err && !env)
        err = ErrNoEnvironment;
    if (!err)
        err = authorized(*entry);
    if (!err) {
        entry->caps = env->capabilities();
        if (entry->caps.isolation != target.requiredIsolation || entry->caps.seat.empty())
            err = driver::ErrIsolation;
    }
    {
        std::lock_guard lock(mu_);
        if (!err && seats_.contains(entry->caps.seat))
            err = ErrBusy;
        if (!err) {
            auto it = grants_.find(scope);
            if (it == grants_.end() || it->second != grant || grant->ctx.ctx().done() || entry->info.closed)
                err = ErrDisabled;
        }
        if (!err) {
            seats_[entry->caps.seat] = entry->id;
            entry->info.isolation = entry->caps.isolation;
        }
    }
    stopWatch();
    if (!err)
        return {info(*entry), {}};
    entry->ctx.cancel();
    CancelableContext cleanCtx = CancelableContext::withTimeout(Context::background(), CleanupTimeout);
    CancelOnExit release(cleanCtx);
    return {{}, Error::join({err, cleanupLocked(cleanCtx.ctx(), entry)})};
}

Result<action::Observation> Core::observe(const Context& ctx, const Scope& scope, const std::string& id,
    const driver::ObserveRequest& request)
{
    if (request.maxElements < 1 || request.maxElements > MaxObservedElements || request.maxImageBytes < 1
        || request.maxImageBytes > MaxObservedImageBytes)
        return {{}, ErrBudget};
    Operation op = begin(ctx, scope, id);
    if (op.err)
        return {{}, op.err};
    const std::shared_ptr<Entry>& entry = op.entry;
    entry->last.reset();
    entry->driverObservationID.clear();
    if (request.image && !entry->caps.image)
        return {{}, driver::ErrUnsupported};
    if (!entry->env)
        return {{}, driver::ErrTargetGone};
    OperationContext call(ctx, entry->ctx.ctx());
    auto [observation, observeErr] = entry->env->observe(call.ctx(), request);
    if (observeErr)
        return {{}, observeErr};
    if (call.ctx().done())
        return {{}, call.ctx().err()};
    if (Error e = authorized(*entry))
        return {{}, e};
    if (Error e = checkObservation(observation, request))
        return {{}, e};
    entry->driverObservationID = observation.id;
    observation.id = newUuid();
    keepForPlanning(*entry, observation);
    return {std::move(observation), {}};
}

Error Core::checkPlan(const Entry& entry, const action::Action& a) const
{
    const auto& last = entry.last;
    if (!last || a.observationID != last->id || a.surfaceRevision != last->surfaceRevision)
        return driver::ErrStale;
    if (entry.caps.isolation == driver::Isolation::SharedDesktop
        && (a.kind == action::Kind::KeyChord || a.kind == action::Kind::TypeText))
        return driver::ErrIsolation;
    if (!offers(entry.caps.actions, a.kind))
        return driver::ErrUnsupported;
    if (const auto* element = std::get_if<action::Element>(&a.payload)) {
        const bool usable = std::any_of(last->elements.begin(), last->elements.end(),
            [&](const action::ElementInfo& e) {
                return e.id == element->id && e.enabled && offers(e.actions, a.kind);
            });
        if (!usable)
            return driver::ErrStale;
    }
    if (std::holds_alternative<action::Pointer>(a.payload) && !last->image)
        return driver::ErrUnsupported;
    return {};
}

driver::ExecuteResult Core::execute(const Context& ctx, const Scope& scope, const std::string& id, Owner owner,
    const action::Action& action)
{
    const action::Action& a = action;
    if (Error err = a.validate())
        return {{}, err};
    Operation op = begin(ctx, scope, id);
    if (op.err)
        return {{}, op.err};
    const std::shared_ptr<Entry>& entry = op.entry;
    const Info current = info(*entry);
    if (owner != current.owner || a.ownershipRevision != current.ownershipRevision)
        return {{}, ErrOwnership};
    if (auto it = entry->receipts.find(a.id); it != entry->receipts.end()) {
        if (it->second.action == a)
            return {it->second.receipt, it->second.err};
        return {{}, ErrConflict};
    }
    if (static_cast<int64_t>(entry->receipts.size()) >= entry->grant->limits.maxActions)
        return {{}, ErrBudget};
    if (Error e = checkPlan(*entry, a))
        return {{}, e};
    if (!entry->env)
        return {{}, driver::ErrTargetGone};

    action::Action forDriver = a;
    forDriver.observationID = entry->driverObservationID;
    const auto startedAt = Clock::now();
    OperationContext call(ctx, entry->ctx.ctx());
    auto [receipt, execErr] = entry->env->execute(call.ctx(), forDriver);
    receipt.actionID = a.id;
    receipt.startedAt = startedAt;
    receipt.finishedAt = Clock::now();
    if (static_cast<uint8_t>(receipt.outcome) > static_cast<uint8_t>(action::Outcome::Unknown)
        || (!execErr && receipt.outcome != action::Outcome::Executed)) {
        receipt.outcome = action::Outcome::Unknown;
        execErr = ErrUnconfirmed;
    } else if (!execErr && call.ctx().done()) {
        execErr = call.ctx().err();
    }
    // Every call that reached the environment counts against the budget.
    entry->receipts[a.id] = Record{a, receipt, execErr};
    if (receipt.outcome != action::Outcome::NotExecuted)
        entry->last.reset();
    if (receipt.outcome == action::Outcome::Unknown) {
        // Nobody owns the input after an action whose effect is unknown.
        std::lock_guard lock(mu_);
        entry->info.owner = Owner::Nobody;
        ++entry->info.ownershipRevision;
    }
    return {receipt, execErr};
}

Error Core::releaseInput(const Context& ctx, const Scope& scope, const std::string& id)
{
    Operation op = begin(ctx, scope, id);
    if (op.err)
        return op.err;
    const std::shared_ptr<Entry>& entry = op.entry;
    entry->last.reset();
    if (!entry->env)
        return driver::ErrTargetGone;
    OperationContext call(ctx, entry->ctx.ctx());
    if (Error e = entry->env->releaseInput(call.ctx()))
        return e;
    return call.ctx().err();
}

} // namespace computer::session
