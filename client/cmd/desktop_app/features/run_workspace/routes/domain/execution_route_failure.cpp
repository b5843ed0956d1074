/*
 * Gives each failure code a fixed name, which the exception also returns as its what() text.
 */
#include "features/run_workspace/routes/domain/execution_route_failure.h"

namespace tolvane {

const char* executionRouteFailureCodeName(ExecutionRouteFailureCode code)
{
    switch (code) {
    case ExecutionRouteFailureCode::transport: return "transport";
    case ExecutionRouteFailureCode::timeout: return "timeout";
    case ExecutionRouteFailureCode::notFound: return "notFound";
    case ExecutionRouteFailureCode::authorityChanged: return "authorityChanged";
    case ExecutionRouteFailureCode::unavailable: return "unavailable";
    case ExecutionRouteFailureCode::protocolViolation: return "protocolViolation";
    case ExecutionRouteFailureCode::internal: return "internal";
    }
    // Reached only by a value outside the enumerators.
    return "internal";
}

const char* ExecutionRouteFailure::what() const noexcept
{
    // Points to a string literal, so the text outlives the exception and nothing is allocated.
    return executionRouteFailureCodeName(code_);
}

}  // namespace tolvane
