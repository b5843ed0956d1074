#pragma once

// The four places where most node-agent problems are fixed, as tappable tiles.

#include "features/settings/diagnostics/view/settings_navigation.h"

#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"

#include <QFrame>

#include <functional>

namespace tolvane {

// "/settings/plugins?developer=<0|1>&diagnostics=1": the plug-in manager with its second flag set.
QString diagnosticsPluginManagerLocation(bool developerMode);

QFrame* diagnosticActionHub(const NodeAgentDiagnosticSnapshot& snapshot, const SettingsNavigation& navigation,
    std::function<bool()> developerMode);

} // namespace tolvane
