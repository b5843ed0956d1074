#pragma once

// The outcome of one debug call under the error rule: the reply, or the failure (an error
// record above success counts as one, as do transport, channel and scope failures).
//
//   auto call = service->chunkSplit(std::move(request));
//   DebugOutcome<pa::ChunkSplitResponse> outcome = co_await debugOutcome(std::move(call));
//   report_ = outcome.failure ? debugFailureLine(outcome.failure) : chunkSplitReport(*outcome.reply, ...);

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace tolvane {

template <class Reply>
struct DebugOutcome {
    std::optional<Reply> reply;
    std::exception_ptr failure;
};

template <class Reply>
QCoro::Task<DebugOutcome<Reply>> debugOutcome(QCoro::Task<Reply> call)
{
    DebugOutcome<Reply> outcome;
    try {
        Reply reply = co_await std::move(call);
        if (hasFailure(reply))
            throw commonPublicFailureFromError(&reply.error());
        outcome.reply = std::move(reply);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

} // namespace tolvane
