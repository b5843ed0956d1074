#pragma once

#include <functional>

#include "runtime/computer/session/types.h"
#include "runtime/computer/support/context.h"

namespace computer::session {

// The context of one call into an environment: the session's context with a 15-second limit,
// also ended as soon as the request's context ends.
class OperationContext {
public:
    OperationContext(const Context& request, const Context& session)
        : call_(CancelableContext::withTimeout(session, EnvironmentCallTimeout))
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
    CancelableContext call_;
    std::function<bool()> stop_;
};

} // namespace computer::session
