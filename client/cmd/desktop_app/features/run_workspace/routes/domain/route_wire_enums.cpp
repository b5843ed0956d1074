/*
 * Translates the protocol's enumeration numbers into the view's enumerations and throws on numbers
 * it does not accept. The receipt mapper calls these functions while building the view and
 * checking attempts. They take plain integers, so a number without an enumerator still reaches the
 * refusal.
 */
#include "features/run_workspace/routes/domain/route_wire_enums.h"

#include "features/run_workspace/routes/domain/execution_route_failure.h"

#include "brivanta/facade/route/route.pb.h"

namespace tolvane::route_wire {

namespace route = brivanta::facade::route;

namespace {

[[noreturn]] void refuse()
{
    throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);
}

}  // namespace

// Values are matched by name, so the view's order need not follow the protocol's. An unspecified
// state has no case and is refused.
RouteReceiptState state(int wire)
{
    switch (wire) {
    case route::EXECUTION_ROUTE_STATE_RESOLVED: return RouteReceiptState::resolved;
    case route::EXECUTION_ROUTE_STATE_RESERVING: return RouteReceiptState::reserving;
    case route::EXECUTION_ROUTE_STATE_RUNNING: return RouteReceiptState::running;
    case route::EXECUTION_ROUTE_STATE_SUCCEEDED: return RouteReceiptState::succeeded;
    case route::EXECUTION_ROUTE_STATE_FAILED: return RouteReceiptState::failed;
    case route::EXECUTION_ROUTE_STATE_CANCELLED: return RouteReceiptState::cancelled;
    case route::EXECUTION_ROUTE_STATE_TIMED_OUT: return RouteReceiptState::timedOut;
    case route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN: return RouteReceiptState::resultUnknown;
    default: refuse();
    }
}

// Both follow the protocol's declaration order one to one.
RouteFailureReason reason(int wire)
{
    // Accepts 0 to 15, where 15 is circuitOpen, and refuses 16. The cast is correct only while
    // both lists keep the same order, and a reason added after circuitOpen must also move this
    // bound.
    if (wire < 0 || wire > static_cast<int>(RouteFailureReason::circuitOpen)) {
        refuse();
    }
    return static_cast<RouteFailureReason>(wire);
}

RouteFailureStage stage(int wire)
{
    switch (wire) {
    // Unspecified is a valid answer here and means that no stage was reported; cleanup treats it
    // the same way.
    case route::EXECUTION_FAILURE_STAGE_UNSPECIFIED: return RouteFailureStage::none;
    case route::EXECUTION_FAILURE_STAGE_VALIDATION: return RouteFailureStage::validation;
    case route::EXECUTION_FAILURE_STAGE_AUTHORITY: return RouteFailureStage::authority;
    case route::EXECUTION_FAILURE_STAGE_LOCAL_RESOLUTION: return RouteFailureStage::localResolution;
    case route::EXECUTION_FAILURE_STAGE_LAN_RESOLUTION: return RouteFailureStage::lanResolution;
    case route::EXECUTION_FAILURE_STAGE_DHT_RESOLUTION: return RouteFailureStage::dhtResolution;
    case route::EXECUTION_FAILURE_STAGE_RESERVATION: return RouteFailureStage::reservation;
    case route::EXECUTION_FAILURE_STAGE_INVOCATION: return RouteFailureStage::invocation;
    case route::EXECUTION_FAILURE_STAGE_RECEIPT: return RouteFailureStage::receipt;
    case route::EXECUTION_FAILURE_STAGE_CANCELLATION: return RouteFailureStage::cancellation;
    default: refuse();
    }
}

RouteCleanupState cleanup(int wire)
{
    switch (wire) {
    case route::EXECUTION_CLEANUP_STATE_UNSPECIFIED: return RouteCleanupState::none;
    case route::EXECUTION_CLEANUP_STATE_PENDING: return RouteCleanupState::pending;
    case route::EXECUTION_CLEANUP_STATE_COMPLETED: return RouteCleanupState::completed;
    case route::EXECUTION_CLEANUP_STATE_FAILED: return RouteCleanupState::failed;
    default: refuse();
    }
}

// Used for DHT candidates and for attempts on them, where a disposition is mandatory. The view's
// notApplicable is therefore never returned; callers set it themselves for other routes.
RouteDhtChargeDisposition dhtCharge(int wire)
{
    switch (wire) {
    case route::EXECUTION_CHARGE_DISPOSITION_ZERO_PRICE: return RouteDhtChargeDisposition::zeroPrice;
    case route::EXECUTION_CHARGE_DISPOSITION_PAID: return RouteDhtChargeDisposition::paid;
    default: refuse();
    }
}

}  // namespace tolvane::route_wire
