#pragma once

// The last diagnostic check, kept for the whole run: created on the first visit of the page,
// checked again only on request, the previous result shown while a new check runs.
//
//   DiagnosticSnapshotNotifier& diagnostics = scope.read(nodeAgentDiagnosticSnapshotProvider);
//   diagnostics.refresh();              // the run-check button

#include "features/settings/diagnostics/state/node_agent_diagnostics_gateway.h"

#include "core/state/async_value_notifier.h"

#include <memory>

namespace tolvane {

using DiagnosticSnapshotValue = AsyncValue<NodeAgentDiagnosticSnapshot>;

class DiagnosticSnapshotNotifier : public AsyncValueNotifier<NodeAgentDiagnosticSnapshot> {
    Q_OBJECT
public:
    explicit DiagnosticSnapshotNotifier(std::shared_ptr<const NodeAgentDiagnosticsGateway> gateway);

    bool isChecking() const { return state().isLoading(); }
    void refresh();

private:
    static QCoro::Task<NodeAgentDiagnosticSnapshot> logged(std::shared_ptr<const NodeAgentDiagnosticsGateway> gateway);

    std::shared_ptr<const NodeAgentDiagnosticsGateway> gateway_;
};

} // namespace tolvane
