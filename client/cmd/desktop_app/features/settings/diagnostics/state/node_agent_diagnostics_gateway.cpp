/*
 * Produces one diagnostic snapshot in up to two steps. The connector's health probe comes first;
 * only when it is healthy and a channel is open does a system information call follow, whose facts
 * are merged into the snapshot. If that second call fails, the result of the probe is returned as
 * it was.
 */
#include "features/settings/diagnostics/state/node_agent_diagnostics_gateway.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/log/tagged_logger.h"

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("NodeAgentDiagnostics"));
    return instance;
}

} // namespace

bool isHealthy(const NodeAgentDiagnosticSnapshot& snapshot)
{
    // Both must hold: a serving status that comes with an error code is still unhealthy.
    return snapshot.serviceStatus == brivanta::client::health::SERVICE_STATUS_SERVING
        && snapshot.errorCode == brivanta::client::common::ERROR_CODE_SUCCESS;
}

NodeAgentDiagnosticSnapshot withSystemInfo(const NodeAgentDiagnosticSnapshot& snapshot, const SystemInfo& info)
{
    // Expired workspaces are counted out of the same list whose size is passed as the total, so
    // three workspaces with one expired give 1 and 3.
    const int expired = static_cast<int>(std::count_if(info.workspaces.begin(), info.workspaces.end(),
        [](const WorkspaceItem& space) { return space.isExpired; }));
    return snapshot.withRuntimeStatus(info.activeProfileId, info.activeSpaceId, expired,
        static_cast<int>(info.workspaces.size()), info.pluginConnected, info.pluginTotal, info.profileRuntimeState);
}

QCoro::Task<NodeAgentDiagnosticSnapshot> ConnectorNodeAgentDiagnosticsGateway::check() const
{
    NodeAgentConnector& connector = NodeAgentConnector::instance();
    QCoro::Task<NodeAgentDiagnosticSnapshot> probing = connector.checkHealth();
    NodeAgentDiagnosticSnapshot snapshot = co_await std::move(probing);
    // Returned without the runtime facts: an agent that is unhealthy or has no channel is not
    // asked for more.
    if (!isHealthy(snapshot) || !connector.currentChannel()) {
        co_return snapshot;
    }
    // Covers the second call only; an exception from the health probe above goes on to the caller.
    try {
        QCoro::Task<SystemInfo> reading = SystemInfoGrpcService::instance().getSystemInfo();
        SystemInfo info = co_await std::move(reading);
        co_return withSystemInfo(snapshot, info);
    } catch (...) {
        // The health facts still hold; the runtime rows show as unavailable.
        logger().w(QStringLiteral("system information for the diagnostics failed"),
            {.error = LogError(std::current_exception())});
    }
    co_return snapshot;
}

} // namespace tolvane
