#pragma once

// Label, colour and icon of each recovery phase and connection phase of the status pill.

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/theme/status_visual_theme.h"
#include "features/recovery/domain/recovery_shell_projection.h"

#include <QColor>
#include <QString>

namespace tolvane {

enum class ConnectionPresentationPhase { online, offline, reconnecting, failed };

ConnectionPresentationPhase connectionPresentationPhase(NodeAgentConnectionStatus status);

struct StatusPhaseLook {
    QString label;
    QString glyph;  // Material Icons glyph name
    QColor color;
};

QString recoveryPhaseLabel(RecoveryShellPhase phase);
StatusPhaseLook recoveryPhaseLook(RecoveryShellPhase phase, const StatusVisualTheme& colors);
StatusPhaseLook connectionPhaseLook(ConnectionPresentationPhase phase, const StatusVisualTheme& colors);

}  // namespace tolvane
