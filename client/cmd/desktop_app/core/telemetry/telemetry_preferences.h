#pragma once

#include "core/persistence/preference.h"

namespace tolvane {

// The usage-telemetry switch; absent means on. The app only reads it.
inline const Preference<bool> kTelemetryUsageEnabled{QStringLiteral("telemetry.usage_enabled.v1"), true};
// The text form of a random version-4 UUID, made once; it never leaves the process.
inline const Preference<QString> kTelemetryInstallationSeed{
    QStringLiteral("telemetry.installation_seed.v1"), QString()};
// The queue: standard base64 of each event's protocol encoding, oldest first.
inline const Preference<QStringList> kTelemetryEvents{QStringLiteral("telemetry.events.v1"), {}};

}  // namespace tolvane
