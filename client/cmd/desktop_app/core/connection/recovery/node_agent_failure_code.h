#pragma once

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <exception>
#include <optional>

namespace tolvane {

// The connection's code for a gRPC failure: DEADLINE_EXCEEDED gives 4010, a
// LocalTransportGrpcError its local code, any other status the code of its public failure.
// nullopt for a failure that is not a gRPC one.
std::optional<brivanta::client::common::ErrorCode> nodeAgentFailureCodeForGrpc(std::exception_ptr failure);

// The gRPC status name of a gRPC failure ("UNAVAILABLE"), for log lines.
QString grpcFailureStatusName(std::exception_ptr failure);

// The type of a failure for log lines; never its text.
QString failureTypeName(std::exception_ptr failure);

} // namespace tolvane
