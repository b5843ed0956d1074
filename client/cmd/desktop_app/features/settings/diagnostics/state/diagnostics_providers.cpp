/*
 * Wires the diagnostics together: two providers create the concrete gateways behind their
 * interfaces, and a third builds the snapshot notifier on top of the check gateway.
 */
#include "features/settings/diagnostics/state/diagnostics_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<std::shared_ptr<const NodeAgentDiagnosticsGateway>> nodeAgentDiagnosticsGatewayProvider{
    "nodeAgentDiagnosticsGatewayProvider", [](Ref&) -> std::shared_ptr<const NodeAgentDiagnosticsGateway> {
        return std::make_shared<const ConnectorNodeAgentDiagnosticsGateway>();
    }};

const NotifierProvider<DiagnosticSnapshotNotifier> nodeAgentDiagnosticSnapshotProvider{
    "nodeAgentDiagnosticSnapshotProvider",
    [](Ref& ref) {
        // The notifier starts its first check in its constructor, so creating it through this
        // provider already probes the node agent. The gateway it watches is also named in the
        // dependency list below; keep the two in step.
        return std::make_unique<DiagnosticSnapshotNotifier>(ref.watch(nodeAgentDiagnosticsGatewayProvider));
    },
    {&nodeAgentDiagnosticsGatewayProvider}};

const Provider<std::shared_ptr<const NodeAgentDiagnosticBundleGateway>> nodeAgentDiagnosticBundleGatewayProvider{
    "nodeAgentDiagnosticBundleGatewayProvider", [](Ref&) -> std::shared_ptr<const NodeAgentDiagnosticBundleGateway> {
        return std::make_shared<const GrpcNodeAgentDiagnosticBundleGateway>();
    }};

} // namespace tolvane
