#pragma once

#include "core/grpc/call_options.h"

#include <grpcpp/support/status.h>

#include <string>

namespace tolvane {

// Carried by every client the app builds on the node-agent channel: it watches each call's end
// and raises the sign-in prompt when the node agent answers UNAUTHENTICATED, except on the
// sign-in and built-in model methods. It never changes or swallows the failure.
class AppGrpcClientInterceptor : public CallInterceptor {
public:
    void onFinish(const CallInfo& call, const grpc::Status& status) override;
};

// The one shared list (a single AppGrpcClientInterceptor).
const CallInterceptors& appGrpcClientInterceptors();

bool isAuthExemptMethod(const std::string& methodPath);
void dispatchGrpcAccessEvent(const grpc::Status& status, const std::string& methodPath);

} // namespace tolvane
