#pragma once

// What the LAN-share clients share: the connector's current channel (a missing one throws
// ChannelNotInitializedError "NodeAgentConnector 未初始化，请先调用 initialize()"), one deadline
// per method, a transport failure logged at error level as "<method> 失败: code=<status name>"
// before handleGrpcError's public failure is thrown, and refusals turned into handleCommonError's.
//
//   auto response = co_await call<QueryPeersRequest, QueryPeersResponse>(kPath, request, 10s, "queryPeers");
//   requireSuccess(response);

#include "features/lan_share/data/lan_reply_failure.h"
#include "features/lan_share/data/lan_stream.h"

#include "core/grpc/unary_call.h"
#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_status_name.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

class LanShareGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

protected:
    virtual const TaggedLogger& logger() const = 0;

    template <class Request, class Response>
    QCoro::Task<Response> call(std::string method, Request request, std::chrono::milliseconds timeout,
        QString logName) const
    {
        auto pending = callUnaryLogged<Request, Response>(logger(), std::move(logName), std::move(method),
            std::move(request), createCallOptions(timeout));
        co_return co_await std::move(pending);
    }

    // A reply with `success` false fails, with its error record or without one.
    template <class Response>
    void requireSuccess(const Response& response) const
    {
        if (!response.success())
            throw handleCommonError(response.has_error() ? &response.error() : nullptr);
    }

    // A server stream whose messages are mapped by `map`; its failure reaches onError as a
    // GrpcError, its clean end onDone. Without a timeout it lasts until either side ends it.
    template <class Request, class Response, class T, class Map>
    LanStreamHandle openStream(std::string method, Request request, LanStreamHandlers<T> handlers, Map map,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const
    {
        StreamHandlers<Response> events;
        events.onMessage = [onData = handlers.onData, map](const Response& message) {
            if (onData)
                onData(map(message));
        };
        events.onFinished = [handlers](const CallStatus& end) {
            if (end.ok()) {
                if (handlers.onDone)
                    handlers.onDone();
            } else if (handlers.onError) {
                handlers.onError(std::make_exception_ptr(GrpcError(end.status)));
            }
        };
        CallOptions options;
        options.timeout = timeout;
        std::shared_ptr call = serverStream<Request, Response>(std::move(method), std::move(request),
            std::move(options), std::move(events));
        return call;
    }

    // A reply without `success` or without its record: the common public failure of its error when
    // that carries a code, else LanReplyFailure with the operation's fixed text.
    template <class Response>
    [[noreturn]] void failReply(const Response& response, const QString& fallback) const
    {
        if (response.has_error() && response.error().code() != 0)
            throw handleCommonError(&response.error());
        logger().w(fallback);
        throw LanReplyFailure(fallback);
    }
};

} // namespace tolvane
