#pragma once

// How the analysis console's holders call the worker: with a time-out, and a reply that either
// carries a transport failure or a failed error record is thrown as the matching public failure.
//
//   const auto reply = checkedAnalysisReply(co_await client->getInstanceStatus({}, analysisCallDeadline(10s)));

#include "core/grpc/call_options.h"
#include "core/grpc/call_result.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"

#include <chrono>
#include <utility>

namespace tolvane {

inline CallOptions analysisCallDeadline(std::chrono::seconds seconds)
{
    CallOptions options;
    options.timeout = seconds;
    return options;
}

template <class Reply>
Reply checkedAnalysisReply(UnaryResult<Reply> result)
{
    if (!result.ok())
        throw GrpcError(result.status);
    if (hasFailure(result.response))
        throw commonPublicFailureFromError(&result.response.error());
    return std::move(result.response);
}

} // namespace tolvane
