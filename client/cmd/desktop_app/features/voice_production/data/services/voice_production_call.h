#pragma once

// The base of the three voice production services: every call needs a channel ("gRPC service
// unavailable" without one), carries the 30 s deadline unless told otherwise, and fails when the
// reply's error record has a message or a code above success.
//
//   auto reply = co_await call<GetProjectRequest, GetProjectResponse>("GetProject", request);

#include "features/llm/data/common/connection_check.h"

#include "core/services/base_grpc_service.h"
#include "core/services/error_record.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane::voice_production {

// A reply fails on an error record with a message, or with a code other than unspecified and success.
bool isFailedReply(const brivanta::client::common::Error* error);

class VoiceProductionCall : public BaseGrpcService {
public:
    explicit VoiceProductionCall(const ChannelProvider& channels) : BaseGrpcService(channels), channels_(channels) {}

protected:
    // "VoiceProductionProjectService": the service's name in the method paths.
    virtual std::string serviceTypeName() const = 0;

    template <class Request, class Response>
    QCoro::Task<Response> call(const char* name, Request request,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const
    {
        requireNodeAgentConnection(channels());
        const std::string path = "/brivanta.facade.voice_production." + serviceTypeName() + "/" + name;
        auto reply = co_await callUnary<Request, Response>(path, std::move(request), createCallOptions(timeout));
        const auto* error = reply.has_error() ? &reply.error() : nullptr;
        if (isFailedReply(error)) {
            throw handleCommonError(error);
        }
        co_return reply;
    }

    const ChannelProvider& channels() const { return channels_; }

private:
    const ChannelProvider& channels_;
};

} // namespace tolvane::voice_production
