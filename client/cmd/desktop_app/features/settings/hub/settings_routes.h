/*
 * Names the locations the settings hub navigates to: constants for the fixed ones, functions for
 * the two whose query string carries switches. The switches are written as 1 or 0, and the screen
 * registration reads them back by the same parameter names, so a renamed parameter has to change
 * in both places.
 */
#pragma once

// The locations of the pages the settings hub opens.

#include <QString>

namespace tolvane::settingsRoutes {

inline const QString speechRouting = QStringLiteral("/settings/speech-routing");
inline const QString developer = QStringLiteral("/settings/developer");
inline const QString promotions = QStringLiteral("/settings/promotions");
inline const QString lifecycleHooks = QStringLiteral("/settings/lifecycle-hooks");
inline const QString connectors = QStringLiteral("/settings/connectors");
inline const QString remoteControl = QStringLiteral("/settings/remote-control");
inline const QString voiceGuests = QStringLiteral("/settings/voice-guests");
inline const QString modelProviders = QStringLiteral("/settings/model-providers");
inline const QString scope = QStringLiteral("/settings/scope");
inline const QString diagnostics = QStringLiteral("/settings/diagnostics");
inline const QString logs = QStringLiteral("/settings/logs");
inline const QString licenses = QStringLiteral("/settings/licenses");
inline const QString support = QStringLiteral("/settings/support");

// Both switches are written even when off: plugins(true, false) gives
// "/settings/plugins?developer=1&diagnostics=0". Each arg call fills the lowest-numbered marker
// left, so developerMode has to come first.
inline QString plugins(bool developerMode, bool diagnostics)
{
    return QStringLiteral("/settings/plugins?developer=%1&diagnostics=%2")
        .arg(developerMode ? 1 : 0)
        .arg(diagnostics ? 1 : 0);
}

inline QString mcp(bool market)
{
    return QStringLiteral("/settings/mcp?market=%1").arg(market ? 1 : 0);
}

} // namespace tolvane::settingsRoutes
