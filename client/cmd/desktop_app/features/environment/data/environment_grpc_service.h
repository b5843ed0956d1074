#pragma once

// What the environment facade's services share: each call takes the connector's current channel
// (a reconnect's new channel is used from the next call on), carries its own deadline, and a
// failed call is logged with the service's text and the public failure before it is thrown on.
//
//   class CpuGrpcService final : public EnvironmentGrpcService { ... };
//   co_return co_await fetch<Request, Response>(kPath, Request(), 10s, logger, "获取 CPU 信息失败: ");

#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <string>

namespace tolvane {

class EnvironmentGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    // Whether the connector holds a channel now; without one a call throws
    // ChannelNotInitializedError before anything is sent.
    bool isChannelAvailable() const;

protected:
    template <class Request, class Response>
    QCoro::Task<Response> fetch(std::string method, Request request, std::chrono::seconds timeout,
        const TaggedLogger& logger, QString logText) const
    {
        try {
            co_return co_await callUnary<Request, Response>(std::move(method), std::move(request),
                createCallOptions(timeout));
        } catch (const GrpcPublicFailure& failure) {
            logFailure(logger, logText, failure);
            throw;
        }
    }

    static void logFailure(const TaggedLogger& logger, const QString& logText, const GrpcPublicFailure& failure);
};

} // namespace tolvane
