#pragma once

#include <grpcpp/client_context.h>
#include <grpcpp/support/status.h>

#include <memory>
#include <string>
#include <vector>

namespace tolvane {

enum class CallKind { Unary, ServerStreaming, ClientStreaming, BidiStreaming };

// What an interceptor knows of a call: its full method path ("/package.Service/Method").
struct CallInfo {
    std::string method;
    CallKind kind = CallKind::Unary;
};

// Decorates calls of a client. Both hooks run on the UI thread: `onStart` before the call goes out
// (it may add metadata to the context), `onFinish` with the final status before the caller sees it,
// also when the caller has gone or cancelled, and for a call the channel refused (which never had
// an onStart). An interceptor observes; it cannot change the status.
class CallInterceptor {
public:
    virtual ~CallInterceptor() = default;
    virtual void onStart(const CallInfo& call, grpc::ClientContext& context);
    virtual void onFinish(const CallInfo& call, const grpc::Status& status);
};

using CallInterceptors = std::vector<std::shared_ptr<CallInterceptor>>;

} // namespace tolvane
