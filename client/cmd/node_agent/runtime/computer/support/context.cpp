#include "runtime/computer/support/context.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace computer::detail {

struct ContextState : std::enable_shared_from_this<ContextState> {
    // What runs when the context ends, in the order of registration: a function, or a child
    // context that ends with the same error. A child is held weakly and costs no function of its
    // own; a request makes a few of each, so a short vector serves better than a tree.
    struct Callback {
        uint64_t id;
        std::function<void()> fn;
        std::weak_ptr<ContextState> child;
    };

    std::mutex mu;
    std::condition_variable cv;
    Error err;
    std::optional<Clock::time_point> deadline;
    std::vector<Callback> callbacks;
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

    // Registers `fn`, or a child; when this context has ended already, runs it at once instead
    // and returns 0.
    uint64_t addCallback(std::function<void()> fn, std::weak_ptr<ContextState> child = {})
    {
        Error ended;
        {
            std::lock_guard lock(mu);
            if (!err) {
                const uint64_t id = nextCallback++;
                callbacks.push_back({id, std::move(fn), std::move(child)});
                return id;
            }
            ended = err;
        }
        run(Callback{0, std::move(fn), std::move(child)}, ended);
        return 0;
    }

    bool removeCallback(uint64_t id)
    {
        std::lock_guard lock(mu);
        auto it = std::find_if(callbacks.begin(), callbacks.end(), [id](const Callback& c) { return c.id == id; });
        if (it == callbacks.end())
            return false;
        callbacks.erase(it);
        return true;
    }

    static void run(const Callback& callback, const Error& reason)
    {
        if (callback.fn)
            callback.fn();
        else if (auto child = callback.child.lock())
            child->cancel(reason);
    }

    void cancel(const Error& reason)
    {
        std::vector<Callback> toRun;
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
        for (const Callback& callback : toRun)
            run(callback, reason);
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

AfterFuncStop Context::afterFunc(std::function<void()> fn) const
{
    return AfterFuncStop(state_, state_->addCallback(std::move(fn)));
}

bool AfterFuncStop::operator()() const
{
    if (id_ == 0)
        return false;
    auto state = state_.lock();
    return state && state->removeCallback(id_);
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
    const uint64_t id = parent.state_->addCallback({}, child);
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
