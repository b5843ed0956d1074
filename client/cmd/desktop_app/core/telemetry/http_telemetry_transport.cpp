/*
 * Holds a telemetry endpoint that has passed a fixed set of checks, since the constructor throws
 * for one that fails them; in this build submit() sends nothing and ends in an error.
 */
#include "core/telemetry/http_telemetry_transport.h"

#include "core/telemetry/telemetry_transport_exception.h"

#include <stdexcept>

#ifndef TOLVANE_TELEMETRY_ENDPOINT
#define TOLVANE_TELEMETRY_ENDPOINT "https://telemetry.mirovex.net/api/telemetry/events:batch"
#endif

namespace tolvane {

HttpTelemetryTransport::HttpTelemetryTransport(const QUrl& endpoint) : endpoint_(endpoint)
{
    if (!isValidEndpoint(endpoint_)) {
        throw TelemetryTransportException(TelemetryTransportException::kInvalidEndpoint);
    }
}

QUrl HttpTelemetryTransport::productionEndpoint()
{
    return QUrl(QStringLiteral(TOLVANE_TELEMETRY_ENDPOINT), QUrl::StrictMode);
}

bool HttpTelemetryTransport::isValidEndpoint(const QUrl& endpoint)
{
    // The encoded path must match exactly, so a trailing slash or an extra segment is refused.
    if (!endpoint.isValid() || endpoint.path(QUrl::FullyEncoded) != QLatin1String(kEndpointPath)) {
        return false;
    }
    if (!endpoint.userInfo().isEmpty() || endpoint.hasQuery() || endpoint.hasFragment()) {
        return false;
    }
    const QString scheme = endpoint.scheme();
    if (scheme == QLatin1String("https")) {
        return !endpoint.host().isEmpty();
    }
    // Plain http passes for loopback hosts only; the port is not looked at for either scheme.
    const QString host = endpoint.host();
    return scheme == QLatin1String("http") &&
        (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
         host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> HttpTelemetryTransport::submit(
    brivanta::common::SubmitTelemetryBatchRequest)
{
    // The co_return below makes this a coroutine, so the exception is kept in the task and reaches
    // the caller at co_await, not at the call.
    throw std::logic_error("direct telemetry transport is not available in this build");
    co_return {};
}

}  // namespace tolvane
