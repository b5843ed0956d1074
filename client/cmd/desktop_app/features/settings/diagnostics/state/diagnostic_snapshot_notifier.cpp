/*
 * Runs the diagnostic check once on construction and again on each refresh(), feeding the result
 * into the asynchronous state and logging a check that throws.
 */
#include "features/settings/diagnostics/state/diagnostic_snapshot_notifier.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

DiagnosticSnapshotNotifier::DiagnosticSnapshotNotifier(std::shared_ptr<const NodeAgentDiagnosticsGateway> gateway)
    : gateway_(std::move(gateway))
{
    refresh();
}

void DiagnosticSnapshotNotifier::refresh()
{
    load(logged(gateway_));
}

// Static, with its own shared pointer, so a running check keeps the gateway alive and uses no
// member of the notifier.
QCoro::Task<NodeAgentDiagnosticSnapshot> DiagnosticSnapshotNotifier::logged(
    std::shared_ptr<const NodeAgentDiagnosticsGateway> gateway)
{
    try {
        QCoro::Task<NodeAgentDiagnosticSnapshot> checking = gateway->check();
        NodeAgentDiagnosticSnapshot snapshot = co_await std::move(checking);
        co_return snapshot;
    } catch (...) {
        static const TaggedLogger logger(QStringLiteral("NodeAgentDiagnostics"));
        logger.e(QStringLiteral("the diagnostic check failed unexpectedly"), {.error = LogError(std::current_exception())});
        // Rethrown so that load() receives the failure too.
        throw;
    }
}

} // namespace tolvane
