#pragma once

// The small rules the route listing and the receipt mapper share.

#include "features/run_workspace/routes/domain/execution_route_failure.h"

#include <QString>

#include <string>

namespace tolvane {

// Non-empty, equal to its own trimmed form, at most 256 UTF-16 code units.
bool canonicalRouteId(const QString& id);
bool canonicalRouteId(const std::string& utf8);

// The failure a gRPC status code stands for (the numeric codes of grpc::StatusCode).
ExecutionRouteFailure mapRouteGrpcFailure(int statusCode);

}  // namespace tolvane
