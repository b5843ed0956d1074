// Grants, ownership, shutdown and clean-up of the session core.
#include <set>

#include "runtime/computer/session/core.h"
#include "runtime/computer/support/text.h"

namespace computer::session {

Core::Core(std::shared_ptr<driver::Factory> factory, EventLoop::Post spawn)
    : factory_(std::move(factory))
    , spawn_(std::move(spawn))
{
}

Result<std::shared_ptr<Grant>> Core::enable(const Scope& scope, const driver::Target& target, const Limits& limits)
{
    if (trimSpace(scope.spaceID).empty() || trimSpace(scope.threadID).empty())
        return {nullptr, ErrScope};
    if (limits.maxActions < 1 || limits.maxActions > MaxActionsPerGrant
        || limits.duration < std::chrono::nanoseconds(1) || limits.duration > MaxGrantDuration)
        return {nullptr, ErrBudget};
    if (target.id.empty() || target.driver.empty() || target.requiredIsolation == driver::Isolation::None)
        return {nullptr, driver::ErrUnsupported};
    std::shared_ptr<Grant> grant;
    {
        std::lock_guard lock(mu_);
        if (closed_)
            return {nullptr, ErrClosed};
        if (grants_.contains(scope))
            return {nullptr, ErrBusy};
        for (const auto& [id, entry] : entries_) {
            if (entry->scope == scope)
                return {nullptr, ErrBusy};
        }
        grant = std::make_shared<Grant>(Grant{target,
            CancelableContext::withTimeout(Context::background(), limits.duration), limits,
            Clock::now() + limits.duration});
        grants_[scope] = grant;
    }
    watchGrant(scope, grant);
    return {grant, {}};
}

void Core::watchGrant(const Scope& scope, const std::shared_ptr<Grant>& grant)
{
    // The end of a grant closes its sessions; the clean-up runs as a posted task so that it
    // reaches the environments on the loop's thread.
    std::weak_ptr<Core> weakCore = weak_from_this();
    std::weak_ptr<Grant> weakGrant = grant;
    EventLoop::Post spawn = spawn_;
    grant->ctx.ctx().afterFunc([weakCore, weakGrant, scope, spawn] {
        spawn([weakCore, weakGrant, scope] {
            auto core = weakCore.lock();
            auto g = weakGrant.lock();
            if (core && g)
                core->onGrantEnd(scope, g);
        });
    });
}

void Core::onGrantEnd(const Scope& scope, const std::shared_ptr<Grant>& grant)
{
    {
        std::lock_guard lock(mu_);
        auto it = grants_.find(scope);
        if (it == grants_.end() || it->second != grant)
            return;
    }
    CancelableContext ctx = CancelableContext::withTimeout(Context::background(), CleanupTimeout);
    CancelOnExit release(ctx);
    disable(ctx.ctx(), scope, grant);
}

Error Core::disable(const Context& ctx, const Scope& scope, const std::shared_ptr<Grant>& expected)
{
    std::vector<std::shared_ptr<Entry>> collected;
    std::shared_ptr<Grant> removed;
    {
        std::lock_guard lock(mu_);
        auto it = grants_.find(scope);
        if (it != grants_.end() && (!expected || it->second == expected)) {
            removed = it->second;
            grants_.erase(it);
        }
        for (const auto& [id, entry] : entries_) {
            if (entry->scope == scope && (!expected || entry->grant == expected)) {
                entry->info.closed = true;
                collected.push_back(entry);
            }
        }
    }
    // Contexts are ended outside the mutex: their watchers may take other locks.
    if (removed)
        removed->ctx.cancel();
    for (const auto& entry : collected)
        entry->ctx.cancel();
    std::vector<Error> errors;
    for (const auto& entry : collected)
        errors.push_back(cleanup(ctx, entry));
    return Error::join(errors);
}

Result<Info> Core::setOwner(const Context& ctx, const Scope& scope, const std::string& id, Owner owner)
{
    if (static_cast<uint8_t>(owner) > static_cast<uint8_t>(Owner::User))
        return {{}, ErrOwnership};
    auto looked = lookup(scope, id);
    if (looked.err)
        return {{}, looked.err};
    const std::shared_ptr<Entry> entry = looked.value;
    const auto grantGone = [&] {
        auto it = grants_.find(scope);
        return it == grants_.end() || it->second != entry->grant || entry->ctx.ctx().done()
            || entry->info.closed;
    };
    uint64_t revision;
    {
        std::lock_guard lock(mu_);
        if (grantGone())
            return {{}, ErrDisabled};
        entry->info.owner = Owner::Nobody;
        revision = ++entry->info.ownershipRevision;
    }
    if (Error e = entry->op.lock(ctx))
        return {{}, e};
    TokenGuard guard(entry->op);
    if (Error e = authorized(*entry))
        return {{}, e};
    entry->last.reset();
    if (!entry->env)
        return {info(*entry), driver::ErrTargetGone};
    if (Error e = entry->env->releaseInput(ctx))
        return {info(*entry), e};
    std::lock_guard lock(mu_);
    if (grantGone())
        return {{}, ErrDisabled};
    if (entry->info.ownershipRevision != revision)
        return {{}, ErrOwnership};
    entry->info.owner = owner;
    return {entry->info, {}};
}

void Core::revoke()
{
    std::vector<CancelableContext> toEnd;
    {
        std::lock_guard lock(mu_);
        closed_ = true;
        for (const auto& [scope, grant] : grants_)
            toEnd.push_back(grant->ctx);
        for (const auto& [id, entry] : entries_) {
            entry->info.closed = true;
            toEnd.push_back(entry->ctx);
        }
    }
    for (const auto& ctx : toEnd)
        ctx.cancel();
}

Error Core::close(const Context& ctx)
{
    revoke();
    std::set<Scope> scopes;
    {
        std::lock_guard lock(mu_);
        closed_ = true;
        for (const auto& [scope, grant] : grants_)
            scopes.insert(scope);
        for (const auto& [id, entry] : entries_)
            scopes.insert(entry->scope);
    }
    std::vector<Error> errors;
    for (const Scope& scope : scopes)
        errors.push_back(disable(ctx, scope, nullptr));
    return Error::join(errors);
}

Result<std::shared_ptr<Entry>> Core::lookup(const Scope& scope, const std::string& id)
{
    std::lock_guard lock(mu_);
    auto it = entries_.find(id);
    if (it == entries_.end())
        return {nullptr, ErrClosed};
    if (!(it->second->scope == scope))
        return {nullptr, ErrScope};
    return {it->second, {}};
}

Error Core::authorized(const Entry& entry)
{
    std::lock_guard lock(mu_);
    return authorizedLocked(entry);
}

Error Core::authorizedLocked(const Entry& entry) const
{
    auto it = grants_.find(entry.scope);
    if (it == grants_.end() || it->second != entry.grant || entry.grant->ctx.ctx().done())
        return ErrDisabled;
    if (entry.info.closed || entry.ctx.ctx().done())
        return ErrClosed;
    return {};
}

Info Core::info(const Entry& entry)
{
    std::lock_guard lock(mu_);
    return entry.info;
}

Error Core::cleanup(const Context& ctx, const std::shared_ptr<Entry>& entry)
{
    if (Error err = entry->op.lock(ctx))
        return err;
    TokenGuard guard(entry->op);
    return cleanupLocked(ctx, entry);
}

Error Core::cleanupLocked(const Context& ctx, const std::shared_ptr<Entry>& entry)
{
    {
        std::lock_guard lock(mu_);
        entry->info.closed = true;
        entry->info.owner = Owner::Nobody;
    }
    entry->ctx.cancel();
    if (entry->env) {
        // Both run even when the first fails; a failed clean-up keeps the environment and its
        // seat so that a later one can try again.
        Error released = entry->env->releaseInput(ctx);
        Error closed = entry->env->close(ctx);
        if (released || closed)
            return Error::join({released, closed});
        entry->env.reset();
    }
    std::lock_guard lock(mu_);
    if (auto seat = seats_.find(entry->caps.seat); seat != seats_.end() && seat->second == entry->id)
        seats_.erase(seat);
    if (auto it = entries_.find(entry->id); it != entries_.end() && it->second == entry)
        entries_.erase(it);
    return {};
}

} // namespace computer::session
