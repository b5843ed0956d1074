#pragma once

#include <optional>

#include "runtime/computer/session/types.h"
#include "runtime/computer/support/context.h"

namespace computer::session {

// The context of one call into an environment: the session's context with a 15-second limit,
// also ended as soon as the request's context ends.
class OperationContext {
public:
    OperationContext(const Context& request, const Context& session)
        : call_(callContext(request, session))
    {
        // The request's own error (its deadline, say) is passed on.
        CancelableContext call = call_;
        Context req = request;
        stop_ = request.afterFunc([call, req] { call.cancel(req.err()); });
    }
    ~OperationContext()
    {
        stop_();
        call_.cancel();
    }
    OperationContext(const OperationContext&) = delete;
    OperationContext& operator=(const OperationContext&) = delete;

    const Context& ctx() const { return call_.ctx(); }

private:
    // The limit needs a timer of its own only when it comes before the request's deadline;
    // otherwise the request ends first, and its end is passed on.
    static CancelableContext callContext(const Context& request, const Context& session)
    {
        const Clock::time_point limit = Clock::now() + EnvironmentCallTimeout;
        const std::optional<Clock::time_point> deadline = request.deadline();
        if (deadline && *deadline <= limit)
            return CancelableContext::withCancel(session);
        return CancelableContext::withDeadline(session, limit);
    }

    CancelableContext call_;
    AfterFuncStop stop_;
};

} // namespace computer::session
