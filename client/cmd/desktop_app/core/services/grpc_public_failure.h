#pragma once

#include "core/services/local_transport_failure.h"
#include "core/services/public_failure.h"

#include "brivanta/client/common/common.pb.h"

#include <grpcpp/support/status.h>

#include <optional>

namespace tolvane {

// The order is part of the contract; do not reorder.
enum class GrpcPublicFailureKind {
    authentication,
    authorization,
    cancelled,
    connection,
    timeout,
    invalidRequest,
    notFound,
    conflict,
    precondition,
    resourceExhausted,
    unsupported,
    internal,
};

// The user-safe form of a failed call. Its text is its safe fallback message.
class GrpcPublicFailure : public PublicFailure {
public:
    GrpcPublicFailureKind kind = GrpcPublicFailureKind::internal;
    // The call may have taken effect although it failed.
    bool completionUnknown = true;

    QString safeFallbackMessage() const override;

    // The same failure or a copy refined by the node agent's access detail.
    GrpcPublicFailure withAccessDetail(const brivanta::client::common::GrpcAccessFailureDetail& detail) const;
};

// Never fails. Maps the status code by the fixed table, then applies the first access detail
// found in the status details (a malformed detail is ignored).
GrpcPublicFailure grpcPublicFailureFromError(const grpc::Status& status);
GrpcPublicFailure grpcPublicFailureFromError(const LocalTransportFailure& failure);

// The first access detail carried in a status's binary details, if any decodes.
std::optional<brivanta::client::common::GrpcAccessFailureDetail> accessDetailOf(const grpc::Status& status);

} // namespace tolvane
