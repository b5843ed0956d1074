#pragma once

// Failures of the local connection itself, which carry the connection's own code (4006 to 4012)
// rather than a status from the node agent. The connector raises them; the public mapping turns
// them into GrpcPublicFailure without looking for access details.

#include "brivanta/client/common/common.pb.h"

#include <grpcpp/support/status.h>

#include <stdexcept>

namespace tolvane {

class LocalTransportFailure : public std::runtime_error {
public:
    LocalTransportFailure(grpc::StatusCode status, brivanta::client::common::ErrorCode localCode)
        : std::runtime_error("local transport failure"), status(status), localCode(localCode)
    {
    }

    grpc::StatusCode status;
    brivanta::client::common::ErrorCode localCode;
};

// The connection did not become ready in time; `lastCode` is the last local code it saw.
class LocalReadinessTimeout : public std::runtime_error {
public:
    explicit LocalReadinessTimeout(brivanta::client::common::ErrorCode lastCode)
        : std::runtime_error("local readiness timeout"), lastCode(lastCode)
    {
    }

    brivanta::client::common::ErrorCode lastCode;
};

} // namespace tolvane
