/*
 * Maps phases to what a status pill shows: a label, an icon glyph and a colour. The functions keep
 * no state and take the theme's colours as an argument, so an indicator has to ask again after a
 * theme change. Recovery phases and connection phases have separate tables because their labels
 * differ, though they share glyphs where the meaning matches.
 */
#include "features/recovery/presentation/recovery_phase_look.h"

#include "core/i18n/tr.h"

namespace tolvane {

// The status connecting always becomes reconnecting, for a first attempt as well, since the status
// alone does not tell them apart.
ConnectionPresentationPhase connectionPresentationPhase(NodeAgentConnectionStatus status)
{
    switch (status) {
    case NodeAgentConnectionStatus::disconnected:
        return ConnectionPresentationPhase::offline;
    case NodeAgentConnectionStatus::connecting:
        return ConnectionPresentationPhase::reconnecting;
    case NodeAgentConnectionStatus::connected:
        return ConnectionPresentationPhase::online;
    case NodeAgentConnectionStatus::error:
        // The error status leaves the switch and becomes failed, as would a value outside the
        // enumeration. With no default label, a compiler can still warn when a new status has no
        // case.
        break;
    }
    return ConnectionPresentationPhase::failed;
}

// Gives the text alone, for callers that need no icon or colour; recoveryPhaseLook takes its label
// from here, so the two cannot disagree.
QString recoveryPhaseLabel(RecoveryShellPhase phase)
{
    switch (phase) {
    case RecoveryShellPhase::checking:
        return tr(QStringLiteral("connectivity.state.checking"), QStringLiteral("Checking services"));
    case RecoveryShellPhase::online:
        return tr(QStringLiteral("connectivity.state.online"), QStringLiteral("Online"));
    case RecoveryShellPhase::offline:
        return tr(QStringLiteral("connectivity.state.offline"), QStringLiteral("Offline"));
    case RecoveryShellPhase::reconnecting:
        return tr(QStringLiteral("connectivity.state.reconnecting"), QStringLiteral("Reconnecting"));
    case RecoveryShellPhase::degraded:
        return tr(QStringLiteral("connectivity.state.degraded"), QStringLiteral("Some features unavailable"));
    case RecoveryShellPhase::actionRequired:
        // Leaves the switch for the return below, which also gives an unknown value a label that
        // asks for attention rather than an empty one.
        break;
    }
    return tr(QStringLiteral("connectivity.state.action_required"), QStringLiteral("Action required"));
}

// Three phases share the warning colour (checking, reconnecting, degraded) and two the error
// colour (offline, actionRequired), so the glyph and the label are what tell them apart.
StatusPhaseLook recoveryPhaseLook(RecoveryShellPhase phase, const StatusVisualTheme& colors)
{
    const QString label = recoveryPhaseLabel(phase);
    switch (phase) {
    case RecoveryShellPhase::checking:
        return {label, QStringLiteral("manage_search"), colors.warning};
    case RecoveryShellPhase::online:
        return {label, QStringLiteral("check_circle_outline"), colors.success};
    case RecoveryShellPhase::offline:
        return {label, QStringLiteral("cloud_off"), colors.error};
    case RecoveryShellPhase::reconnecting:
        return {label, QStringLiteral("sync"), colors.warning};
    case RecoveryShellPhase::degraded:
        return {label, QStringLiteral("warning_amber"), colors.warning};
    case RecoveryShellPhase::actionRequired:
        break;
    }
    return {label, QStringLiteral("error_outline"), colors.error};
}

// Offline and failed are both drawn in the error colour; the glyphs cloud_off and error_outline
// separate a closed connection from one that ended in an error.
StatusPhaseLook connectionPhaseLook(ConnectionPresentationPhase phase, const StatusVisualTheme& colors)
{
    switch (phase) {
    case ConnectionPresentationPhase::online:
        return {tr(QStringLiteral("status_bar.connected"), QStringLiteral("Connected")),
                QStringLiteral("check_circle_outline"), colors.success};
    case ConnectionPresentationPhase::offline:
        return {tr(QStringLiteral("status_bar.disconnected"), QStringLiteral("Disconnected")),
                QStringLiteral("cloud_off"), colors.error};
    case ConnectionPresentationPhase::reconnecting:
        return {tr(QStringLiteral("status_bar.reconnecting"), QStringLiteral("Reconnecting to local service")),
                QStringLiteral("sync"), colors.warning};
    case ConnectionPresentationPhase::failed:
        break;
    }
    return {tr(QStringLiteral("status_bar.connection_failed"), QStringLiteral("Connection failed")),
            QStringLiteral("error_outline"), colors.error};
}

}  // namespace tolvane
