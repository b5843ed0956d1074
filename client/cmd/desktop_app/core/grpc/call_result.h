#pragma once

#include <grpcpp/support/status.h>

#include <map>
#include <string>

namespace tolvane {

// Metadata as gRPC hands it over: keys in lower case, "-bin" values already decoded to raw bytes.
using Metadata = std::multimap<std::string, std::string>;

// How a call ended: the server's (or the bridge's) status with its message and binary details,
// and the metadata the server sent. The metadata stays empty when the call ended without an
// answer (refused, terminated).
struct CallStatus {
    grpc::Status status;
    Metadata initialMetadata;
    Metadata trailingMetadata;

    bool ok() const { return status.ok(); }
};

// The end of a call with one reply. `response` is the server's message only when `ok()`;
// otherwise it is a default-constructed message.
template <class Response>
struct UnaryResult : CallStatus {
    Response response;
};

} // namespace tolvane
