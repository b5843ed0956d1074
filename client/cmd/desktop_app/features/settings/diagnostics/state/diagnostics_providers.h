/*
 * Declares the shared access points of the diagnostics: the check gateway, the notifier holding
 * its latest result, and the archive gateway. Both gateways are handed out as const interfaces, so
 * callers depend on no concrete class.
 */
#pragma once

#include "features/settings/diagnostics/state/diagnostic_bundle_gateway.h"
#include "features/settings/diagnostics/state/diagnostic_snapshot_notifier.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<const NodeAgentDiagnosticsGateway>> nodeAgentDiagnosticsGatewayProvider;
extern const NotifierProvider<DiagnosticSnapshotNotifier> nodeAgentDiagnosticSnapshotProvider;
extern const Provider<std::shared_ptr<const NodeAgentDiagnosticBundleGateway>> nodeAgentDiagnosticBundleGatewayProvider;

} // namespace tolvane
