/*
 * Gives each enumeration value its text name by using the value as an index into a table of its
 * own. The overloads differ only in their table and share one bounds-checked lookup.
 */
#include "features/run_workspace/routes/domain/route_enums.h"

#include <array>
#include <cstddef>

namespace tolvane {

namespace {

// A value outside the table gives an empty string instead of reading past it. A negative value
// becomes a very large index in the cast and ends the same way.
template <std::size_t N, typename E>
const char* nameIn(const std::array<const char*, N>& names, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "";
}

}  // namespace

const char* routeEnumName(RouteReceiptKind value)
{
    static constexpr std::array<const char*, 5> names{"pending", "local", "lan", "explicitDhtPending", "dht"};
    return nameIn(names, value);
}

const char* routeEnumName(RouteReceiptState value)
{
    // Names stand in declaration order, so timedOut, the seventh enumerator, has index 6.
    // Reordering the enumeration without the table would return wrong names without a compile
    // error.
    static constexpr std::array<const char*, 8> names{"reserving", "resolved", "running", "succeeded", "failed",
                                                      "cancelled", "timedOut", "resultUnknown"};
    return nameIn(names, value);
}

const char* routeEnumName(RouteFailureStage value)
{
    static constexpr std::array<const char*, 10> names{"none", "validation", "authority", "localResolution",
        "lanResolution", "dhtResolution", "reservation", "invocation", "receipt", "cancellation"};
    return nameIn(names, value);
}

const char* routeEnumName(RouteFailureReason value)
{
    // The last name, at index 15, belongs to circuitOpen; a reason appended to the enumeration
    // needs its name appended here.
    static constexpr std::array<const char*, 16> names{"none", "invalidRequest", "policyDenied", "authorityChanged",
        "localUnavailable", "lanUnavailable", "dhtUnavailable", "sensitiveRouteForbidden", "timeout", "cancelled",
        "requestConflict", "resultUnknown", "internal", "resourceExhausted", "noSlot", "circuitOpen"};
    return nameIn(names, value);
}

const char* routeEnumName(RouteCleanupState value)
{
    static constexpr std::array<const char*, 4> names{"none", "pending", "completed", "failed"};
    return nameIn(names, value);
}

const char* routeEnumName(RouteDhtChargeDisposition value)
{
    static constexpr std::array<const char*, 3> names{"notApplicable", "zeroPrice", "paid"};
    return nameIn(names, value);
}

}  // namespace tolvane
