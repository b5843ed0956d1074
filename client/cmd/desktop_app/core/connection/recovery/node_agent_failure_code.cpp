/*
 * Sorts a captured exception by rethrowing it and letting the catch clauses pick its type, so a
 * caller can keep a failure as an exception_ptr and ask later for its code or status name. Both
 * lookups need a non-null pointer, since rethrowing a null one is undefined.
 */
#include "core/connection/recovery/node_agent_failure_code.h"

#include "core/log/log_error.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/grpc_status_name.h"

namespace tolvane {

std::optional<brivanta::client::common::ErrorCode> nodeAgentFailureCodeForGrpc(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LocalTransportGrpcError& error) {
        return error.localCode;
    } catch (const GrpcError& error) {
        // Tested before the general mapping, so a plain missed deadline gets the local health
        // timeout code and not that of its public failure.
        if (error.status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED) {
            return brivanta::client::common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT;
        }
        return grpcPublicFailureFromError(error.status).code;
    } catch (...) {
        return std::nullopt;
    }
}

QString grpcFailureStatusName(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LocalTransportGrpcError& error) {
        return grpcStatusName(error.status);
    } catch (const GrpcError& error) {
        return grpcStatusName(error.status.error_code());
    } catch (...) {
        // Unlike the code lookup, this one has no empty result.
        return grpcStatusName(grpc::StatusCode::UNKNOWN);
    }
}

QString failureTypeName(std::exception_ptr failure)
{
    return safeLogErrorType(LogError(failure));
}

} // namespace tolvane
