#include "runtime/computer/session/operation_token.h"

namespace computer::session {

Error OperationToken::lock(const Context& ctx)
{
    auto state = state_;
    // Registered before the wait so that the end of the context wakes it.
    auto stop = ctx.afterFunc([state] {
        std::lock_guard lock(state->mu);
        state->cv.notify_all();
    });
    Error err;
    {
        std::unique_lock lock(state->mu);
        state->cv.wait(lock, [&] { return !state->held || ctx.done(); });
        if (ctx.done())
            err = ctx.err();
        else
            state->held = true;
    }
    stop();
    return err;
}

bool OperationToken::tryLock()
{
    std::lock_guard lock(state_->mu);
    if (state_->held)
        return false;
    state_->held = true;
    return true;
}

void OperationToken::unlock()
{
    std::lock_guard lock(state_->mu);
    state_->held = false;
    state_->cv.notify_all();
}

} // namespace computer::session
