/*
 * Both hooks do nothing by default, so an interceptor overrides just what it needs.
 */
#include "core/grpc/call_interceptor.h"

namespace tolvane {

void CallInterceptor::onStart(const CallInfo&, grpc::ClientContext&) {}

void CallInterceptor::onFinish(const CallInfo&, const grpc::Status&) {}

} // namespace tolvane
