#pragma once

#include "core/telemetry/telemetry_transport.h"

#include <QUrl>

namespace tolvane {

// The direct HTTPS route to the telemetry receiver. This build never sends through it (the node
// agent's proxy carries every batch); it exists so that the endpoint build setting is checked.
class HttpTelemetryTransport final : public TelemetryTransport {
public:
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr const char* kEndpointPath = "/api/telemetry/events:batch";

    // Throws TelemetryTransportException "invalid_endpoint" when `endpoint` breaks the rules of
    // isValidEndpoint.
    explicit HttpTelemetryTransport(const QUrl& endpoint);

    // The build setting.
    static QUrl productionEndpoint();
    // Exactly the batch path; no user information, query or fragment; https, or http on a
    // loopback host (127.0.0.1, ::1, localhost in any case).
    static bool isValidEndpoint(const QUrl& endpoint);

    const QUrl& endpoint() const { return endpoint_; }

    // Not available in this build: throws std::logic_error.
    QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> submit(
        brivanta::common::SubmitTelemetryBatchRequest request) override;

private:
    QUrl endpoint_;
};

}  // namespace tolvane
