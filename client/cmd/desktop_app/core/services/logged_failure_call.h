#pragma once

// For services whose log names the operation that failed: a failed call is also written to `log`
// as `prefix` and the public failure's safe text (never the node agent's own text), then thrown on
// unchanged. The call's reply passes through as it is.
//
//   auto running = loggingFailure(callUnary<Request, Response>(method, std::move(request), options),
//       logger(), QStringLiteral("PDF 压缩失败: "));
//   auto reply = co_await std::move(running);

#include "core/log/tagged_logger.h"
#include "core/services/grpc_public_failure.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <utility>

namespace tolvane {

template <class Response>
QCoro::Task<Response> loggingFailure(QCoro::Task<Response> call, const TaggedLogger& log, QString prefix)
{
    try {
        Response response = co_await std::move(call);
        co_return response;
    } catch (const GrpcPublicFailure& failure) {
        log.e(prefix + failure.safeFallbackMessage());
        throw;
    }
}

} // namespace tolvane
