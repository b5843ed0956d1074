#pragma once

#include "core/telemetry/telemetry_store.h"

#include <functional>

namespace tolvane {

class PreferenceStore;

// The telemetry store over the key-value preferences. It caches nothing: every operation reads or
// writes the preference store.
class PreferencesTelemetryStore final : public TelemetryStore {
public:
    using StoreAccessor = std::function<PreferenceStore&()>;

    explicit PreferencesTelemetryStore(StoreAccessor preferences);

    bool isEnabled() override;
    QByteArray loadOrCreateInstallationHash() override;
    std::vector<brivanta::common::TelemetryEvent> loadEvents() override;
    bool saveEvents(const std::vector<brivanta::common::TelemetryEvent>& events) override;

    // A UUID text with a valid version (1 to 8) and variant (RFC 4122) digit.
    static bool isValidUuidText(const QString& text);

private:
    StoreAccessor preferences_;
};

}  // namespace tolvane
