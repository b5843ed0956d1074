#pragma once

#include <grpcpp/support/status.h>

#include <stdexcept>

namespace tolvane {

// A failed call's status as a thrown value, for code that passes call failures on as exceptions.
// Its text is never shown to the user (see publicErrorMessage).
class GrpcError : public std::runtime_error {
public:
    explicit GrpcError(grpc::Status status)
        : std::runtime_error("gRPC call failed"), status(std::move(status))
    {
    }

    grpc::Status status;
};

} // namespace tolvane
