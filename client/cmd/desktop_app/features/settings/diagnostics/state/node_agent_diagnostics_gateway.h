#pragma once

// One diagnostic check of the local node agent: the health probe and, when it is healthy, the
// runtime facts of one system information call. Never fails for a node agent that is down; that
// is an unhealthy snapshot.
//
//   NodeAgentDiagnosticSnapshot snapshot = co_await scope.read(nodeAgentDiagnosticsGatewayProvider)->check();

#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"
#include "core/connection/system_info/system_info.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class NodeAgentDiagnosticsGateway {
public:
    virtual ~NodeAgentDiagnosticsGateway() = default;
    virtual QCoro::Task<NodeAgentDiagnosticSnapshot> check() const = 0;
};

class ConnectorNodeAgentDiagnosticsGateway final : public NodeAgentDiagnosticsGateway {
public:
    QCoro::Task<NodeAgentDiagnosticSnapshot> check() const override;
};

bool isHealthy(const NodeAgentDiagnosticSnapshot& snapshot);

// The snapshot extended with the runtime facts of a system information sample.
NodeAgentDiagnosticSnapshot withSystemInfo(const NodeAgentDiagnosticSnapshot& snapshot, const SystemInfo& info);

} // namespace tolvane
