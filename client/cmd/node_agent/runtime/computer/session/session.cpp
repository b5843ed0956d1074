#include "runtime/computer/session/session.h"

#include "runtime/computer/session/core.h"

namespace computer::session {

Error Control::enable(const Scope& scope, const driver::Target& target, const Limits& limits)
{
    return core_->enable(scope, target, limits).err;
}

Error Control::disable(const Context& ctx, const Scope& scope)
{
    return core_->disable(ctx, scope, nullptr);
}

Result<Info> Control::setOwner(const Context& ctx, const Scope& scope, const std::string& id, Owner owner)
{
    return core_->setOwner(ctx, scope, id, owner);
}

void Control::revoke()
{
    core_->revoke();
}

Error Control::close(const Context& ctx)
{
    return core_->close(ctx);
}

Result<Info> Executor::open(const Context& ctx, const Scope& scope, const driver::Target& target)
{
    return core_->open(ctx, scope, target, nullptr);
}

Result<action::Observation> Executor::observe(const Context& ctx, const Scope& scope, const std::string& id,
    const driver::ObserveRequest& request)
{
    return core_->observe(ctx, scope, id, request);
}

driver::ExecuteResult Executor::execute(const Context& ctx, const Scope& scope, const std::string& id,
    const action::Action& action)
{
    return core_->execute(ctx, scope, id, Owner::Agent, action);
}

Error Executor::releaseInput(const Context& ctx, const Scope& scope, const std::string& id)
{
    return core_->releaseInput(ctx, scope, id);
}

Views create(std::shared_ptr<driver::Factory> factory, EventLoop::Post spawn)
{
    auto core = std::make_shared<Core>(std::move(factory), std::move(spawn));
    return Views{Control(core), Executor(core)};
}

} // namespace computer::session
