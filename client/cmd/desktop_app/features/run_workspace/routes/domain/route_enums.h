#pragma once

// The enumerations of a verified route receipt, in the order the views and labels use. Each
// name function gives the value's name as written in translation keys ("timedOut").

namespace tolvane {

enum class RouteReceiptKind { pending, local, lan, explicitDhtPending, dht };
enum class RouteReceiptState { reserving, resolved, running, succeeded, failed, cancelled, timedOut, resultUnknown };
enum class RouteFailureStage {
    none,
    validation,
    authority,
    localResolution,
    lanResolution,
    dhtResolution,
    reservation,
    invocation,
    receipt,
    cancellation,
};
enum class RouteFailureReason {
    none,
    invalidRequest,
    policyDenied,
    authorityChanged,
    localUnavailable,
    lanUnavailable,
    dhtUnavailable,
    sensitiveRouteForbidden,
    timeout,
    cancelled,
    requestConflict,
    resultUnknown,
    internal,
    resourceExhausted,
    noSlot,
    circuitOpen,
};
enum class RouteCleanupState { none, pending, completed, failed };
enum class RouteDhtChargeDisposition { notApplicable, zeroPrice, paid };
enum class ExecutionRoutePhase { loading, reconciling, ready, failed };

const char* routeEnumName(RouteReceiptKind value);
const char* routeEnumName(RouteReceiptState value);
const char* routeEnumName(RouteFailureStage value);
const char* routeEnumName(RouteFailureReason value);
const char* routeEnumName(RouteCleanupState value);
const char* routeEnumName(RouteDhtChargeDisposition value);

}  // namespace tolvane
