#pragma once

// What every operation family shares: the channel is asked for before anything else (so an
// unconnected app fails the same way whatever the arguments), argument refusals carry the
// operation's own text, and the families that log transport failures do it in one form.
//
//   requireChannel(channels_);
//   auto request = refusedAs("invalid Thread rename", [&] { return ThreadUpdateRequests::rename(...); });
//   co_return co_await loggedCall("updateProject 失败", projects_.updateProject(request));

#include "features/chat/operations/llm_grpc_log.h"

#include "core/services/channel_provider.h"
#include "core/services/grpc_public_failure.h"
#include "features/llm/data/common/llm_request_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <string>
#include <utility>

namespace tolvane {

// Throws ChannelNotInitializedError while the connection has no channel.
void requireChannel(const ChannelProvider& channels);

// Trimmed of surrounding white space, as every trimmed argument of the engine is.
std::string trimmedText(const std::string& text);

// Runs `build`; a refusal of the request builder becomes the operation's own refusal text.
template <class Build>
auto refusedAs(const char* refusal, Build&& build) -> decltype(build())
{
    try {
        return std::forward<Build>(build)();
    } catch (const LlmRequestError&) {
        throw LlmRequestError(refusal);
    }
}

inline void refuseUnless(bool valid, const char* refusal)
{
    if (!valid)
        throw LlmRequestError(refusal);
}

// Logs a failed call as "<prefix>: code=<public code>" at error level and passes it on.
void logTransportFailure(const char* prefix, const GrpcPublicFailure& failure);

template <class T>
QCoro::Task<T> loggedCall(const char* prefix, QCoro::Task<T> call)
{
    try {
        co_return co_await std::move(call);
    } catch (const GrpcPublicFailure& failure) {
        logTransportFailure(prefix, failure);
        throw;
    }
}

} // namespace tolvane
