#pragma once

// The base of the knowledge facade's service classes. Every call takes the connector's current
// channel, so a reconnect needs nothing rebuilt. A reply with `success` false fails with its error
// record's public failure, or the internal error when it carries none: read as success, a refused
// create would hand back an empty knowledge base.
//
//   auto reply = co_await callChecked<ListKnowledgeBasesRequest, ListKnowledgeBasesResponse>(
//       adminMethod("ListKnowledgeBases"), request);   // 30 s

#include "features/knowledge/data/common/knowledge_state_error.h"

#include "core/services/base_grpc_service.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

class KnowledgeGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;
    using Timeout = std::optional<std::chrono::milliseconds>;

protected:
    // Throws KnowledgeStateError("gRPC service unavailable") without a channel: nothing is sent.
    // The folder-watch service keeps the connector's own ChannelNotInitializedError instead.
    virtual void requireChannel() const;
    bool hasChannel() const;

    template <class Request, class Response>
    QCoro::Task<Response> callChecked(std::string method, Request request, Timeout timeout = std::nullopt) const
    {
        requireChannel();
        auto response = co_await callUnary<Request, Response>(std::move(method), std::move(request),
            createCallOptions(timeout));
        if constexpr (requires { response.success(); }) {
            if (!response.success())
                throw handleCommonError(response.has_error() ? &response.error() : nullptr);
        }
        co_return response;
    }

    static std::string adminMethod(const char* name)
    {
        return std::string("/brivanta.facade.knowledge.KnowledgeBaseAdminService/") + name;
    }
};

} // namespace tolvane
