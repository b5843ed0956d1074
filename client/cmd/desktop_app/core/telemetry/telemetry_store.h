#pragma once

#include "brivanta/common/telemetry.pb.h"

#include <QByteArray>

#include <vector>

namespace tolvane {

// Where the reporter keeps its switch, installation seed and unsent events across restarts.
// Operations run on the UI thread and finish before they return.
class TelemetryStore {
public:
    virtual ~TelemetryStore() = default;

    // The user's switch; on when never set.
    virtual bool isEnabled() = 0;
    // SHA-256 of the installation seed's 16 bytes, making the seed on first use. Throws when the
    // seed cannot be stored or the stored one is not a valid UUID.
    virtual QByteArray loadOrCreateInstallationHash() = 0;
    // The stored events in order; undecodable entries are skipped.
    virtual std::vector<brivanta::common::TelemetryEvent> loadEvents() = 0;
    // Replaces the stored queue; false when nothing was written.
    virtual bool saveEvents(const std::vector<brivanta::common::TelemetryEvent>& events) = 0;
};

}  // namespace tolvane
