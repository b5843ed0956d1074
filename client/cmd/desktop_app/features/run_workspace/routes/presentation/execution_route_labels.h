#pragma once

// The section's texts for each enumeration value: a key of a fixed prefix and the value's name,
// with the default text of the value.

#include "features/run_workspace/routes/domain/execution_route_failure.h"
#include "features/run_workspace/routes/domain/route_enums.h"

#include <QString>

#include <optional>

namespace tolvane {

QString executionRouteLabel(RouteReceiptKind kind);
QString executionRouteStateLabel(RouteReceiptState state);
QString executionRouteStageLabel(RouteFailureStage stage);
QString executionRouteReasonLabel(RouteFailureReason reason);
QString executionRouteChargeLabel(RouteDhtChargeDisposition charge);
QString executionRouteCleanupLabel(RouteCleanupState cleanup);
// "internal" when the state carries no failure.
QString executionRouteFailureLabel(const std::optional<ExecutionRouteFailure>& failure);

}  // namespace tolvane
