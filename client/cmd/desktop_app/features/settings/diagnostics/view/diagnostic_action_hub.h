#pragma once

// The four places where most node-agent problems are fixed, as tappable tiles.

#include "features/settings/diagnostics/view/settings_navigation.h"

#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"

#include <QFrame>

#include <functional>

class QLabel;

namespace tolvane {

// "/settings/plugins?developer=<0|1>&diagnostics=1": the plug-in manager with its second flag set.
QString diagnosticsPluginManagerLocation(bool developerMode);

// Built once; each later result sets the plug-in tile's count in place.
class DiagnosticActionHub : public QFrame {
    Q_OBJECT
public:
    DiagnosticActionHub(const SettingsNavigation& navigation, std::function<bool()> developerMode, QWidget* parent = nullptr);

    void setSnapshot(const NodeAgentDiagnosticSnapshot& snapshot);

private:
    QLabel* plugins_ = nullptr;
};

QFrame* diagnosticActionHub(const NodeAgentDiagnosticSnapshot& snapshot, const SettingsNavigation& navigation,
    std::function<bool()> developerMode);

} // namespace tolvane
