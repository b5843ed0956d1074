#pragma once

#include "brivanta/client/common/common.pb.h"
#include "brivanta/client/health/health.pb.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace tolvane {

// One diagnostic check of the link to the node agent; every outcome, failures included.
struct NodeAgentDiagnosticSnapshot {
    brivanta::client::health::ServiceStatus serviceStatus = brivanta::client::health::SERVICE_STATUS_NOT_SERVING;
    brivanta::client::common::ErrorCode errorCode = brivanta::client::common::ERROR_CODE_UNSPECIFIED;
    QString version;
    std::chrono::microseconds uptime{0};
    std::chrono::milliseconds roundTrip{0};
    int attempt = 0;
    QDateTime checkedAt;
    int pluginsConnected = 0;
    int pluginsTotal = 0;
    QString activeProfileId;
    QString profileRuntimeState;
    QString activeSpaceId;
    int certificatesTotal = 0;
    int certificatesExpired = 0;

    QString diagnosticId() const;

    bool operator==(const NodeAgentDiagnosticSnapshot&) const = default;

    NodeAgentDiagnosticSnapshot withRuntimeStatus(const QString& activeProfileId, const QString& activeSpaceId,
        int expiredCount, int totalCount, int pluginsConnected, int pluginsTotal,
        const QString& profileRuntimeState) const;

    // The failure snapshot: the code, no version, zero uptime, no runtime facts.
    static NodeAgentDiagnosticSnapshot failure(brivanta::client::common::ErrorCode code, QDateTime checkedAt,
        int attempt, std::chrono::milliseconds roundTrip = std::chrono::milliseconds(0),
        brivanta::client::health::ServiceStatus status = brivanta::client::health::SERVICE_STATUS_NOT_SERVING);

    // A Check answer made into a snapshot (serving: success with version and uptime; otherwise
    // 2002 with the answer's status).
    static NodeAgentDiagnosticSnapshot fromCheck(const brivanta::client::health::HealthCheckResponse& response,
        QDateTime checkedAt, int attempt, std::chrono::milliseconds roundTrip);
};

} // namespace tolvane
