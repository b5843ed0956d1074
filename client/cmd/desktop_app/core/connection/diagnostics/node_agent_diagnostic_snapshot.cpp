#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"

#include "core/services/diagnostic_id.h"

namespace tolvane {

QString NodeAgentDiagnosticSnapshot::diagnosticId() const
{
    return stableDiagnosticId(errorCode);
}

NodeAgentDiagnosticSnapshot NodeAgentDiagnosticSnapshot::withRuntimeStatus(const QString& profileId,
    const QString& spaceId, int expiredCount, int totalCount, int connected, int total,
    const QString& runtimeState) const
{
    NodeAgentDiagnosticSnapshot copy = *this;
    copy.activeProfileId = profileId;
    copy.activeSpaceId = spaceId;
    copy.certificatesExpired = expiredCount;
    copy.certificatesTotal = totalCount;
    copy.pluginsConnected = connected;
    copy.pluginsTotal = total;
    copy.profileRuntimeState = runtimeState;
    return copy;
}

NodeAgentDiagnosticSnapshot NodeAgentDiagnosticSnapshot::failure(brivanta::client::common::ErrorCode code,
    QDateTime checkedAt, int attempt, std::chrono::milliseconds roundTrip,
    brivanta::client::health::ServiceStatus status)
{
    NodeAgentDiagnosticSnapshot snapshot;
    snapshot.serviceStatus = status;
    snapshot.errorCode = code;
    snapshot.roundTrip = roundTrip;
    snapshot.attempt = attempt;
    snapshot.checkedAt = std::move(checkedAt);
    return snapshot;
}

NodeAgentDiagnosticSnapshot NodeAgentDiagnosticSnapshot::fromCheck(
    const brivanta::client::health::HealthCheckResponse& response, QDateTime checkedAt, int attempt,
    std::chrono::milliseconds roundTrip)
{
    if (response.status() != brivanta::client::health::SERVICE_STATUS_SERVING) {
        return failure(brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE, std::move(checkedAt), attempt,
            roundTrip, response.status());
    }
    NodeAgentDiagnosticSnapshot snapshot;
    snapshot.serviceStatus = response.status();
    snapshot.errorCode = brivanta::client::common::ERROR_CODE_SUCCESS;
    snapshot.version = QString::fromStdString(response.version()).trimmed();
    if (response.has_uptime()) {
        snapshot.uptime = std::chrono::microseconds(
            response.uptime().seconds() * 1'000'000 + response.uptime().nanos() / 1000);
    }
    snapshot.roundTrip = roundTrip;
    snapshot.attempt = attempt;
    snapshot.checkedAt = std::move(checkedAt);
    return snapshot;
}

} // namespace tolvane
