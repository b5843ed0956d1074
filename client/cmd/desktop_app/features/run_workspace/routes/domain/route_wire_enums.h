#pragma once

// The receipt's protocol enumerations to the view's, refusing (protocolViolation) every number
// the mapping does not list.

#include "features/run_workspace/routes/domain/route_enums.h"

namespace tolvane::route_wire {

RouteReceiptState state(int wire);
RouteFailureReason reason(int wire);
RouteFailureStage stage(int wire);
RouteCleanupState cleanup(int wire);
// Only zero price and paid; anything else is refused.
RouteDhtChargeDisposition dhtCharge(int wire);

}  // namespace tolvane::route_wire
