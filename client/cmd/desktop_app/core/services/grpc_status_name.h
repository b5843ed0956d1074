#pragma once

#include <grpcpp/support/status.h>

#include <QString>

namespace tolvane {

// "UNAUTHENTICATED", "UNAVAILABLE", ...; "UNKNOWN_STATUS_<n>" for a number outside the table.
QString grpcStatusName(grpc::StatusCode code);

} // namespace tolvane
