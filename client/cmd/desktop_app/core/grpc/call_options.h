#pragma once

#include "core/grpc/call_interceptor.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

struct CallOptions {
    // Deadline measured from the start of the call; none means no deadline.
    std::optional<std::chrono::milliseconds> timeout;
    // Sent as request headers in this order. Keys are lower case; a key ending in "-bin" carries raw
    // bytes, which gRPC encodes itself.
    std::vector<std::pair<std::string, std::string>> metadata;
    // Run in this order at the start and at the end of the call.
    CallInterceptors interceptors;
};

} // namespace tolvane
