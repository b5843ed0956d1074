#include "runtime/computer/support/context.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace computer::detail {

struct ContextState : std::enable_shared_from_this<ContextState> {
    std::mutex mu;
    std::condition_variable cv;
    Error err;
    std::optional<Clock::time_point> deadline;
    std::map<uint64_t, std::function<void()>> callbacks;
    uint64_t nextCallback = 1;
    std::weak_ptr<ContextState> parent;
    uint64_t parentCallback = 0;
    uint64_t timer = 0;

    // A context that is dropped without being cancelled leaves nothing behind in its parent or
    // in the timer queue.
    ~ContextState()
    {
        if (timer != 0)
            TimerQueue::instance().cancel(timer);
        if (auto p = parent.lock(); p && parentCallback != 0)
            p->removeCallback(parentCallback);
    }

    uint64_t addCallback(std::function<void()> fn)
    {
        {
            std::lock_guard lock(mu);
            if (!err) {
                const uint64_t id = nextCallback++;
                callbacks.emplace(id, std::move(fn));
                return id;
            }
        }
        fn();
        return 0;
    }

    bool removeCallback(uint64_t id)
    {
        std::lock_guard lock(mu);
        return callbacks.erase(id) > 0;
    }

    void cancel(const Error& reason)
    {
        std::map<uint64_t, std::function<void()>> toRun;
        uint64_t timerId = 0;
        {
            std::lock_guard lock(mu);
            if (err)
                return;
            err = reason;
            toRun.swap(callbacks);
            timerId = timer;
            timer = 0;
        }
        cv.notify_all();
        if (timerId != 0)
            TimerQueue::instance().cancel(timerId);
        if (auto p = parent.lock(); p && parentCallback != 0)
            p->removeCallback(parentCallback);
        for (auto& [id, fn] : toRun)
            fn();
    }
};

} // namespace computer::detail

namespace computer {

using detail::ContextState;

Context::Context(std::shared_ptr<ContextState> state)
    : state_(std::move(state))
{
}

Context Context::background()
{
    static const std::shared_ptr<ContextState> root = std::make_shared<ContextState>();
    return Context(root);
}

bool Context::done() const
{
    return static_cast<bool>(err());
}

Error Context::err() const
{
    std::lock_guard lock(state_->mu);
    return state_->err;
}

std::optional<Clock::time_point> Context::deadline() const
{
    std::lock_guard lock(state_->mu);
    return state_->deadline;
}

std::function<bool()> Context::afterFunc(std::function<void()> fn) const
{
    const uint64_t id = state_->addCallback(std::move(fn));
    std::weak_ptr<ContextState> weak = state_;
    return [weak, id]() {
        if (id == 0)
            return false;
        auto state = weak.lock();
        return state && state->removeCallback(id);
    };
}

bool Context::waitFor(Clock::duration timeout) const
{
    std::unique_lock lock(state_->mu);
    return state_->cv.wait_for(lock, timeout, [&] { return static_cast<bool>(state_->err); });
}

CancelableContext::CancelableContext()
    : ctx_(withCancel(Context::background()).ctx_)
{
}

CancelableContext::CancelableContext(Context ctx)
    : ctx_(std::move(ctx))
{
}

CancelableContext CancelableContext::withCancel(const Context& parent)
{
    auto child = std::make_shared<ContextState>();
    child->deadline = parent.deadline();
    child->parent = parent.state_;
    std::weak_ptr<ContextState> weakChild = child;
    std::weak_ptr<ContextState> weakParent = parent.state_;
    const uint64_t id = parent.state_->addCallback([weakChild, weakParent] {
        auto c = weakChild.lock();
        auto p = weakParent.lock();
        if (c && p)
            c->cancel(Context(p).err());
    });
    {
        std::lock_guard lock(child->mu);
        child->parentCallback = id;
    }
    return CancelableContext(Context(child));
}

CancelableContext CancelableContext::withDeadline(const Context& parent, Clock::time_point deadline)
{
    CancelableContext c = withCancel(parent);
    auto state = c.ctx_.state_;
    {
        std::lock_guard lock(state->mu);
        if (state->deadline && *state->deadline <= deadline)
            return c;
        state->deadline = deadline;
    }
    if (Clock::now() >= deadline) {
        state->cancel(ErrDeadlineExceeded);
        return c;
    }
    std::weak_ptr<ContextState> weak = state;
    const uint64_t timer = TimerQueue::instance().schedule(deadline, [weak] {
        if (auto s = weak.lock())
            s->cancel(ErrDeadlineExceeded);
    });
    bool ended = false;
    {
        std::lock_guard lock(state->mu);
        if (state->err)
            ended = true;
        else
            state->timer = timer;
    }
    if (ended)
        TimerQueue::instance().cancel(timer);
    return c;
}

CancelableContext CancelableContext::withTimeout(const Context& parent, Clock::duration timeout)
{
    return withDeadline(parent, Clock::now() + timeout);
}

void CancelableContext::cancel() const
{
    ctx_.state_->cancel(ErrCanceled);
}

void CancelableContext::cancel(const Error& reason) const
{
    ctx_.state_->cancel(reason ? reason : ErrCanceled);
}

} // namespace computer
