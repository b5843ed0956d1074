#pragma once

// Turns transport failures of the local channel into the connection's own failure codes.
//
//   4006  the HTTP/2 connection failed with a protocol, flow-control, frame-size or compression error
//   4007  any other HTTP/2 transport failure (other connection errors, stream-level failures)
//   4012  a transport failure on a channel the connector had already terminated
//
// gRPC reports a transport failure only as a status; transportFailureOf reads the failure record
// out of it, and classifyLocalTransportError decides on that record alone.

#include "core/services/grpc_error.h"
#include "core/services/local_transport_failure.h"

#include "brivanta/client/common/common.pb.h"

#include <grpcpp/support/status.h>

#include <optional>

namespace tolvane {

// A gRPC failure of the local channel with its local code: status UNAVAILABLE, no message.
using LocalTransportGrpcError = LocalTransportFailure;

LocalTransportGrpcError localTransportError(brivanta::client::common::ErrorCode code);

// What is known of one HTTP/2 transport failure.
struct TransportFailure {
    bool connectionLevel = true;
    // The HTTP/2 error code of a GOAWAY or RST_STREAM, when the transport named one.
    std::optional<int> http2ErrorCode;

    bool operator==(const TransportFailure&) const = default;
};

// The status a terminated local channel fails its calls with (before classification).
grpc::Status localChannelTerminationStatus();

// The transport failure a status reports, or nullopt for a status that is not one (a status the
// node agent sent, a deadline, a cancellation, a decoding error).
std::optional<TransportFailure> transportFailureOf(const grpc::Status& status);

// The local code to report in place of `failure`; nullopt leaves the failure unchanged (no
// transport failure). With `replaced` set every transport failure is 4012.
std::optional<brivanta::client::common::ErrorCode> classifyLocalTransportError(
    const std::optional<TransportFailure>& failure, bool replaced);

// A failed call of the local channel as the exception to throw: LocalTransportGrpcError for a
// transport failure, GrpcError with the status unchanged otherwise.
[[noreturn]] void throwLocalCallFailure(const grpc::Status& status, bool replaced);

} // namespace tolvane
